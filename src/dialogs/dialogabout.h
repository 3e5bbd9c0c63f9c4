#pragma once

#include <memory>

#include "ui/widgetoverlaycontent.h"

namespace Ui {
class AboutDialog;
}

// The about box: picture, title, short version and OK.
class DialogAbout : public WidgetOverlayContent
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget *parent = nullptr);
    ~DialogAbout() override;

    // The program's version a.b.c.d shortened to a.bc, b padded to two digits: 3.0.2.0
    // gives 3.02.
    static QString VersionText();
    static QString VersionText(const QString &version);

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::AboutDialog> m_ui;
};
