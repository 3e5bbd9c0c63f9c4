/*
 * Converts text to the 8-bit code page in force and back, so that a test can compute the bytes it
 * should expect. On Windows the system does the conversion under CP_ACP; elsewhere Qt's
 * windows-1250 codec takes that place, and AnsiCodePage reports 1250 to agree with it.
 */
#include "codepage.h"

#include <QTextCodec>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QByteArray SystemBytes(const QString &text)
{
#ifdef Q_OS_WIN
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    // Without an output buffer this call only counts the bytes needed. The length is passed
    // explicitly, so no terminating zero is counted or written.
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, wide, text.size(), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size, '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide, text.size(), bytes.data(), size, nullptr, nullptr);
    return bytes;
#else
    return QTextCodec::codecForName("windows-1250")->fromUnicode(text);
#endif
}

QString SystemText(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    const int size = ::MultiByteToWideChar(CP_ACP, 0, bytes.constData(), bytes.size(), nullptr, 0);
    QString text(size, QChar());
    ::MultiByteToWideChar(CP_ACP, 0, bytes.constData(), bytes.size(),
                          reinterpret_cast<wchar_t *>(text.data()), size);
    return text;
#else
    return QTextCodec::codecForName("windows-1250")->toUnicode(bytes);
#endif
}

} // namespace

uint AnsiCodePage()
{
#ifdef Q_OS_WIN
    return ::GetACP();
#else
    return 1250;
#endif
}

QByteArray LocalBytes(const QString &text, const QByteArray &cp1250)
{
    return AnsiCodePage() == 1250 ? cp1250 : SystemBytes(text);
}

QString LocalRoundTrip(const QString &text)
{
    return SystemText(SystemBytes(text));
}
