// The settings file's INI text as anyone may leave it: read, then written and read back; what
// the program writes it must read back as written.

#include <cstddef>
#include <cstdint>

#include <QBuffer>

#include "fuzzsupport.h"
#include "platform/inisettingsformat.h"

using namespace FuzzSupport;

namespace {

QSettings::SettingsMap RoundTrip(const QSettings::SettingsMap &map)
{
    QByteArray text;
    QBuffer file(&text);
    file.open(QIODevice::WriteOnly);
    Check(Platform::writeIniSettings(file, map), "settings written");
    file.close();
    file.open(QIODevice::ReadOnly);
    QSettings::SettingsMap read;
    Check(Platform::readIniSettings(file, read), "written settings read without complaint");
    return read;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray input = Bytes(data, size);
    QBuffer file(&input);
    file.open(QIODevice::ReadOnly);
    QSettings::SettingsMap first;
    Platform::readIniSettings(file, first);

    Check(RoundTrip(first) == first, "settings read back as written");
    return 0;
}
