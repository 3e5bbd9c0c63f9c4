#include "nodisplayexit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QByteArray>

namespace {

// One message Qt logged while the platform started, kept whole so that it can be passed on.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> held;
QByteArray noDisplayLine;

// Whether the platform plugin said that it could not reach a display: none named, or one that
// does not answer. Any other failure (an unknown platform, a plugin or library missing) is told
// in Qt's own words.
bool NoDisplayReached()
{
    for (const HeldMessage &message : held) {
        if ((message.category == "qt.qpa.xcb"
             && message.text.startsWith(QLatin1String("could not connect to display")))
            || (message.category.startsWith("qt.qpa.wayland")
                && message.text.startsWith(QLatin1String("Failed to create wl_display"))))
            return true;
    }
    return false;
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        QByteArray said = noDisplayLine;
        if (!NoDisplayReached()) {
            said.clear();
            for (const HeldMessage &message : held) {
                if (!message.category.isEmpty() && message.category != "default")
                    said += message.category + ": ";
                said += message.text.toLocal8Bit() + '\n';
            }
            said += text.toLocal8Bit() + '\n';
        }
        // Qt aborts after the handler; ending here keeps the status a script can test.
        std::fputs(said.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

NoDisplayExit::NoDisplayExit(const QString &line)
{
    noDisplayLine = line.toLocal8Bit() + '\n';
    previousHandler = qInstallMessageHandler(Hold);
}

NoDisplayExit::~NoDisplayExit()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}
