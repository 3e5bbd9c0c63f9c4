#pragma once

#include <memory>

#include "ui/widgetoverlaycontent.h"

class TaskbarProgress;

namespace Ui {
class DialogProgress;
}

// Shown while a profile loads or saves on a worker: a text and a bar, mirrored on
// the window's taskbar button. Closing it stops nothing.
class DialogProgress : public WidgetOverlayContent
{
    Q_OBJECT

public:
    DialogProgress(QWidget *parent, const QString &text);
    ~DialogProgress() override;

    // fraction of 0 to 1; values outside leave the bars as they are.
    void SetProgress(double fraction);
    double Progress() const;
    TaskbarProgress *Taskbar() const;

public slots:
    void Positive() override;
    void Negative() override;
    void OnClosing() override;
    void SlotCommunicationCanceled();

signals:
    void SigOnCancel();
    void Canceled();

private slots:
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui::DialogProgress> m_ui;
    TaskbarProgress *m_taskbar;
    double m_progress = 0.0;
};
