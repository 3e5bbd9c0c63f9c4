#pragma once

#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

// Collects the warnings the program writes while it lives, for a test that cannot use
// QTest::ignoreMessage (a forked child, whose verdict is only its exit code).
class WarningCapture
{
public:
    WarningCapture();
    ~WarningCapture();

    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    bool Contains(const QRegularExpression &pattern) const;

private:
    static void Handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QtMessageHandler m_previous;
};
