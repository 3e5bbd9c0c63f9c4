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

private slots:
    void on_btnPositive_clicked();
    void on_btnNegative_clicked();
    void on_btnNeutral_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The button that Enter presses looks the default one: the one with the keyboard.
    void ShowAsDefault(QPushButton *button);

    std::unique_ptr<Ui::DialogQuestion> m_ui;
};
