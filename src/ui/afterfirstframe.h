#pragma once

#include <functional>

#include <QObject>

class QWindow;

// Runs a call once a window has drawn its first frame (its first expose handled), or when it
// goes before that: work that need not hold the first frame back.
class AfterFirstFrame : public QObject
{
    Q_OBJECT

public:
    AfterFirstFrame(QWindow *window, std::function<void()> call, QObject *parent = nullptr);
    ~AfterFirstFrame() override;

    // Runs the call now unless it ran already.
    void RunNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_call;
};
