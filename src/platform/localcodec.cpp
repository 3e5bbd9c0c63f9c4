#include "localcodec.h"

#include <QTextCodec>

namespace Platform {

QTextCodec *localCodec()
{
#ifdef Q_OS_WIN
    static QTextCodec *const codec = QTextCodec::codecForName("System");
#else
    static QTextCodec *const codec = QTextCodec::codecForName("windows-1250");
#endif
    return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
}

QByteArray encodeLocal(const QString &text)
{
    return localCodec()->fromUnicode(text);
}

QString decodeLocal(const QByteArray &bytes)
{
    return localCodec()->toUnicode(bytes);
}

} // namespace Platform
