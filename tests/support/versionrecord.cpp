#include "versionrecord.h"

#include <QByteArray>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

QString VersionRecordText(const QString &programFile, const char *name)
{
#ifdef Q_OS_WIN
    const auto *file = reinterpret_cast<const wchar_t *>(programFile.utf16());
    QByteArray record(int(::GetFileVersionInfoSizeW(file, nullptr)), '\0');
    if (record.isEmpty() || !::GetFileVersionInfoW(file, 0, DWORD(record.size()), record.data()))
        return QString();
    const auto query = [&record](const QString &path, void **value, UINT *length) {
        return ::VerQueryValueW(record.constData(), reinterpret_cast<const wchar_t *>(path.utf16()),
                                value, length)
               && *length > 0;
    };
    // The record's first language and code page name its block of texts.
    void *value = nullptr;
    UINT length = 0;
    if (!query(QStringLiteral("\\VarFileInfo\\Translation"), &value, &length)
        || length < 2 * sizeof(WORD))
        return QString();
    const auto *translation = static_cast<const WORD *>(value);
    const QString block = QStringLiteral("%1%2")
                              .arg(translation[0], 4, 16, QLatin1Char('0'))
                              .arg(translation[1], 4, 16, QLatin1Char('0'));
    if (!query(QStringLiteral("\\StringFileInfo\\") + block + QLatin1Char('\\')
                   + QLatin1String(name),
               &value, &length))
        return QString();
    return QString::fromWCharArray(static_cast<const wchar_t *>(value), int(length) - 1);
#else
    Q_UNUSED(programFile)
    Q_UNUSED(name)
    return QString();
#endif
}
