#pragma once

#include <memory>

#include "ui/widgetoverlaycontent.h"

class QPushButton;

namespace Ui {
class DialogQuestion;
}

// The program's message box: a message, an icon and up to three buttons. The answer
// is the dialog state: positive 0, neutral 1, negative 2.
class DialogQuestion : public WidgetOverlayContent
{
    Q_OBJECT

public:
    enum Icon : int {
        IconNone = 0,
        IconInformation = 1,
        IconWarning = 2,
        IconCritical = 3,
        IconQuestion = 4,
    };

    // An empty negative or neutral text leaves that button out; the positive button
    // is always shown.
    DialogQuestion(QWidget *parent, const QString &message, const QString &positive, int icon,
                   const QString &negative = QString(), const QString &neutral = QString());
    ~DialogQuestion() override;

    // The message's %1 is a name (of a file) that may not fit on a line: shown elided in the
    // middle to the message's width, the message with the whole name in the tooltip and the
    // accessible description.
    void SetMessageName(const QString &name);

private slots:
    void on_btnPositive_clicked();
    void on_btnNegative_clicked();
    void on_btnNeutral_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The button that Enter presses looks the default one: the one with the keyboard.
    void ShowAsDefault(QPushButton *button);
    // The message with the name elided to the width the message has.
    void ShowMessage();

    std::unique_ptr<Ui::DialogQuestion> m_ui;
    QString m_message;
    QString m_name;
};
