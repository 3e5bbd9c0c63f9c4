#pragma once

#include <memory>

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/toasticon.h"

class Toast;

namespace Ui {
class WidgetToaster;
}

// Transparent column over the right edge of the main window that stacks the
// toasts, newest at the bottom. Outside the toasts, clicks reach the window.
class WidgetToaster : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 300;

    explicit WidgetToaster(QWidget *parent = nullptr);
    ~WidgetToaster() override;

    // 0 or less: no limit.
    void SetMaxToasts(int max);
    int MaxToasts() const;
    void SetTopOffset(int offset);
    int TopOffset() const;
    // Shown and not yet closed, oldest first.
    QList<Toast *> Toasts() const;

    void UpdateGeometry(const QSize &parentSize);
    void ShowToast(const QString &text, ToastIcon icon);
    // Shows through the program's toaster; does nothing when there is none.
    static void Show(const QString &text, ToastIcon icon);
    // For messages that follow each other quickly (one per undo): shows text in the toast
    // that the last call showed while that one is up and not fading out, with the same icon,
    // else in a new toast as ShowToast does.
    void ReplaceToast(const QString &text, ToastIcon icon);
    static void Replace(const QString &text, ToastIcon icon);

public slots:
    void onUpdateMask();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onToastDisappeared(Toast *toast);
    // ShowToast's steps; the toast shown, or none.
    Toast *AddToast(const QString &text, ToastIcon icon);

    std::unique_ptr<Ui::WidgetToaster> m_ui;
    QList<Toast *> m_toasts;
    QPointer<Toast> m_replaceable;
    ToastIcon m_replaceableIcon = ToastSuccess;
    int m_maxToasts = 0;
    int m_topOffset = 32;
    QTimer m_maskTimer;
};
