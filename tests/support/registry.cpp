#include "registry.h"

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>

namespace {

HKEY Handle(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

const wchar_t *Wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

} // namespace

QVariant RegistryValue(RegistryRoot root, const QString &key, const QString &name)
{
    DWORD type = 0;
    wchar_t data[512] = {};
    DWORD size = sizeof(data);
    if (::RegGetValueW(Handle(root), Wide(key), Wide(name), RRF_RT_REG_SZ | RRF_RT_REG_DWORD, &type,
                       data, &size)
        != ERROR_SUCCESS)
        return QVariant();
    if (type == REG_DWORD)
        return uint(*reinterpret_cast<DWORD *>(data));
    return QString::fromWCharArray(data);
}

bool SetRegistryDword(RegistryRoot root, const QString &key, const QString &name, uint value)
{
    const DWORD data = value;
    return ::RegSetKeyValueW(Handle(root), Wide(key), Wide(name), REG_DWORD, &data, sizeof(data))
           == ERROR_SUCCESS;
}

QString CommonAppDataFolder()
{
    return QDir::fromNativeSeparators(
        RegistryValue(RegistryRoot::LocalMachine,
                      QStringLiteral(
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
                      QStringLiteral("Common AppData"))
            .toString());
}
#endif
