// The settings file's INI text as anyone may leave it, read through QSettings in the
// program's format and in Qt's own QSettings::IniFormat: both must list the same keys with the
// same values and types. What the program writes of it must read the same in both, keep every
// key, and read as Qt's own writer would have it read (Qt stores a few values as another type:
// a list of texts holding a NUL comes back as a list of variants).

#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSettings>

#include "fuzzsupport.h"
#include "platform/inisettingsformat.h"

using namespace FuzzSupport;

namespace {

// Equal keys, and values equal to the bit with their types (NaN too): what QDataStream makes
// of them.
QByteArray Serialized(const QSettings::SettingsMap &map)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << map;
    return bytes;
}

// QSettings keeps what it read or wrote per path: every file gets a path of its own.
QString FreshPath()
{
    static int files = 0;
    return ScratchPath(QStringLiteral("settings%1.ini").arg(files++));
}

// Every key QSettings lists, with what it reads for it.
QSettings::SettingsMap ReadWith(QSettings::Format format, const QByteArray &text)
{
    const QString path = FreshPath();
    WriteFile(path, text);
    QSettings::SettingsMap map;
    {
        const QSettings settings(path, format);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            map.insert(key, settings.value(key));
    }
    QFile::remove(path);
    return map;
}

// A key QSettings can read back: no empty group, no slash at either end. QSettings lists
// others from a hand-written file, but reads them as nothing and cannot write them.
bool Readable(const QString &key)
{
    return !key.isEmpty() && !key.startsWith(QLatin1Char('/')) && !key.endsWith(QLatin1Char('/'))
           && !key.contains(QLatin1String("//"));
}

QSettings::SettingsMap ReadableOnly(QSettings::SettingsMap map)
{
    for (auto it = map.begin(); it != map.end();)
        it = Readable(it.key()) ? it + 1 : map.erase(it);
    return map;
}

// The keys as the writer spells them: like Qt's own, it stores a group "general" in any case
// as "[%General]", which reads back as "General".
QStringList WrittenSpelling(const QStringList &keys)
{
    QStringList spelled;
    for (const QString &key : keys) {
        const int slash = key.indexOf(QLatin1Char('/'));
        spelled.append(
            slash > 0
                    && key.leftRef(slash).compare(QLatin1String("general"), Qt::CaseInsensitive)
                           == 0
                ? QStringLiteral("General") + key.mid(slash)
                : key);
    }
    // Two spellings of the group become one.
    spelled.sort();
    spelled.removeDuplicates();
    return spelled;
}

// What Qt reads back of the map after its own writer stored it.
QSettings::SettingsMap RoundTripWithQt(const QSettings::SettingsMap &map)
{
    const QString path = FreshPath();
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    const QByteArray text = ReadFile(path);
    QFile::remove(path);
    return ReadWith(QSettings::IniFormat, text);
}

QByteArray Written(const QSettings::SettingsMap &map)
{
    QByteArray text;
    QBuffer file(&text);
    file.open(QIODevice::WriteOnly);
    Check(Platform::writeIniSettings(file, map), "settings written");
    return text;
}

// By design the program's reader skips a UTF-8 mark before the first line whatever it holds;
// Qt's keeps it in the first key when no group header comes first. After a line end the mark
// stands alone on a line, which Qt skips too.
QByteArray WithMarkOnItsOwnLine(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.insert(3, '\n');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Bytes(data, size);
    const QSettings::SettingsMap read = ReadWith(Platform::durableIniFormat(), input);
    Check(Serialized(read)
              == Serialized(ReadWith(QSettings::IniFormat, WithMarkOnItsOwnLine(input))),
          "the text reads as Qt reads it");

    // What the program writes when it stores the next key.
    QSettings::SettingsMap parsed;
    Platform::parseIniSettings(input, parsed);
    const QByteArray written = Written(parsed);
    QSettings::SettingsMap reparsed;
    Check(Platform::parseIniSettings(written, reparsed).isEmpty(), "written lines all parse");
    const QSettings::SettingsMap back = ReadWith(Platform::durableIniFormat(), written);
    Check(Serialized(ReadWith(QSettings::IniFormat, written)) == Serialized(back),
          "Qt reads the written text alike");
    Check(back.keys() == WrittenSpelling(read.keys()), "every key is kept");
    Check(Serialized(ReadableOnly(back)) == Serialized(RoundTripWithQt(ReadableOnly(read))),
          "settings read back as Qt's own writer has them read");
    return 0;
}
