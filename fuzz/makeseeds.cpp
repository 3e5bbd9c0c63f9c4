// Writes the seed corpora of the fuzz targets from the program's own code, so the seeds are
// always files the current program writes or ships: every built-in profile, saved own and
// built-in-based profiles (as files and as plain XML), profiles based on a built-in in the
// older format, a recent-connections file, a settings file and locks.
//
//     fuzz_makeseeds <folder>     fills <folder>/protocolload (also /protocolsave, which takes
//                                 the same inputs), /recentconnections, /chartable, /settings,
//                                 /lockfile

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLockFile>
#include <QSettings>
#include <QTextCodec>

#include "communication/recentconnections.h"
#include "fuzzsupport.h"
#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "model/protocol.h"
#include "model/recoveryrecord.h"
#include "platform/inisettingsformat.h"

using namespace FuzzSupport;

namespace {

QString g_folder;

void Seed(const QString &target, const QString &name, const QByteArray &data)
{
    QStringList targets = {target};
    if (target == QLatin1String("protocolload"))
        targets << QStringLiteral("protocolsave");
    for (const QString &each : targets) {
        const QString folder = g_folder + QLatin1Char('/') + each;
        QDir().mkpath(folder);
        WriteFile(folder + QLatin1Char('/') + name, data);
    }
}

// Seeds a saved profile twice: as the file and as the XML inside it.
void SeedSaved(const QString &name, const Protocol &protocol)
{
    const QByteArray file = protocol.ToContainer(nullptr);
    Check(!file.isEmpty(), "save seed profile");
    Seed(QStringLiteral("protocolload"), name + QStringLiteral(".zepdx3"), file);
    Seed(QStringLiteral("protocolload"), name + QStringLiteral(".xml"), InputFromContainer(file));
}

Protocol BuiltIn(int row)
{
    Protocol protocol(DeviceType::Unset, false);
    Check(protocol.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr),
          "load built-in profile");
    return protocol;
}

// A profile based on a built-in one in the fixed-layout format.
QByteArray BasedLegacyFile(const QString &base, const QString &name, const QString &text)
{
    auto fixed = [](const QString &value, int size) {
        return value.toUtf8().leftJustified(size, '\0', true);
    };
    QByteArray body;
    body += fixed(base, 30);
    body += fixed(name, 30);
    body += QByteArray("\x02\x00\x0c\x00", 4); // font, from frame, speed, gap
    for (const char *status : {"<MIN", ">MAX", "Error", "Fault", "NotReady"})
        body += fixed(QString::fromLatin1(status), 8);
    body += QByteArray("\x02", 1) + fixed(QStringLiteral("No Comm"), 8);
    body += QByteArray("\x00\x00", 2) + fixed(QString(), 8); // zero reaction
    body += QByteArray("\x02\x0b\x01", 3);                   // units, text speed, font
    body += UInt32ToBytes(quint32(text.size()));
    for (const QChar c : text)
        body += QByteArray(1, '\0') + QByteArray(1, char(c.unicode()));
    body += QByteArray("\x02\x00\x08\x00", 4); // baud, parity, bits, TCP
    body += QByteArray("\x36\x08", 2);         // port 2102

    QByteArray file = QByteArrayLiteral("ZEPT-DX-P") + UInt32ToBytes(0x20004);
    file += UInt32ToBytes(quint32(21 + body.size())) + UInt32ToBytes(0x01010101) + body;
    return file;
}

void SeedProfiles()
{
    const QString target = QStringLiteral("protocolload");
    for (int row = 0; row < PredefinedProfiles::Instance().size(); ++row) {
        const auto entry = PredefinedProfiles::At(row);
        Seed(target, QStringLiteral("builtin-%1.dx2").arg(row), ReadFile(entry.second));
    }
    // The older versions of the full format carry fewer fields; the size field still fits.
    const QByteArray toledo = ReadFile(PredefinedProfiles::At(28).second);
    for (quint32 version : {0x20001u, 0x20002u, 0x20003u}) {
        const QByteArray older = toledo.left(9) + UInt32ToBytes(version) + toledo.mid(13);
        Seed(target, QStringLiteral("legacy-%1.dx2").arg(version, 0, 16), older);
    }
    Seed(target, QStringLiteral("based-legacy.dx2"),
         BasedLegacyFile(PredefinedProfiles::At(38).first, QStringLiteral("Yard 2"),
                         QStringLiteral("Welcome")));

    for (int row = 0; row < DeviceTypes::Instance().size(); ++row) {
        const DeviceType type = DeviceTypes::At(row);
        SeedSaved(QStringLiteral("own-type%1").arg(row),
                  Protocol(type.deviceClass, type.trafficLights));
    }
    for (int row : {0, 8, 28, 38}) {
        Protocol based = BuiltIn(row);
        based.commonData.userText = QStringLiteral("Ważenie ąę ЖЖ");
        SeedSaved(QStringLiteral("based-%1").arg(row), based);
    }
    // A full own profile with most parts switched on, from a built-in one.
    Protocol own = BuiltIn(8);
    own.commonData.profileIndex = -1;
    own.ownProtocol = true;
    own.commonData.deviceType = 2;
    own.trafficLightData.Red.Type = MarkerData::ByteMarker;
    own.trafficLightData.Green.Type = MarkerData::ByteMarker;
    own.resultData.IgnoredBytes[3] = true;
    own.commonData.userText = QStringLiteral("Ölçüm \u0081\u008C");
    SeedSaved(QStringLiteral("own-full"), own);
}

void SeedRecentConnections()
{
    ConnectionData lan;
    lan.interface = ConnectionData::Lan;
    lan.address = QHostAddress(QStringLiteral("127.0.0.1"));
    lan.port = 40000; // written as a negative number
    lan.card.name = QStringLiteral("loopback");
    lan.card.ip = QHostAddress(QStringLiteral("127.0.0.1"));
    lan.card.netmask = QHostAddress(QStringLiteral("255.0.0.0"));
    lan.card.subnet = QHostAddress(QStringLiteral("127.0.0.0"));
    ConnectionData serial;
    serial.interface = ConnectionData::Serial;
    serial.comName = QStringLiteral("ttyUSB0");
    serial.comBaudrate = 115200;

    QFile::remove(RecentConnectionsFilePath());
    SaveRecentConnection(lan);
    SaveRecentConnection(serial);
    Seed(QStringLiteral("recentconnections"), QStringLiteral("recentConnections.xml"),
         ReadFile(RecentConnectionsFilePath()));
    // A full list, so storing one more drops the oldest.
    for (int i = 2; i < 2 + MaxRecentConnections; ++i) {
        lan.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(i));
        SaveRecentConnection(lan);
    }
    const QByteArray full = ReadFile(RecentConnectionsFilePath());
    Seed(QStringLiteral("recentconnections"), QStringLiteral("recentConnections-full.xml"), full);
    // As a text editor's "Unicode" saves it: UTF-16 with its mark.
    Seed(QStringLiteral("recentconnections"), QStringLiteral("recentConnections-utf16.xml"),
         QTextCodec::codecForName("UTF-16")->fromUnicode(QString::fromUtf8(full)));
}

void SeedCharTable()
{
    const QString target = QStringLiteral("chartable");
    const QString text = QStringLiteral("Abc 123 ąćęłńóśźż ЖЯё ßäöü éèç ğış \u0081");
    Seed(target, QStringLiteral("text.utf16"),
         QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    Seed(target, QStringLiteral("pairs.bin"), QByteArray("\x00\x41\x01\x01\x02\x1c\x11\x0a", 8));
}

} // namespace

// A settings file as the program leaves it: numbers, a folder, window layouts.
void SeedSettings()
{
    const QString path = ScratchPath(QStringLiteral("seed.conf"));
    {
        QSettings settings(path, Platform::durableIniFormat());
        settings.setValue(QStringLiteral("general/theme"), 0);
        settings.setValue(QStringLiteral("general/appLanguage"), 1);
        settings.setValue(QStringLiteral("Common/lastPath"),
                          QStringLiteral("/home/user/Documents/TELVA/Dalmix 3"));
        QByteArray layout;
        for (int i = 0; i < 64; ++i)
            layout.append(char(i * 11));
        settings.setValue(QStringLiteral("geometry/windowmain/geometry"), layout);
        settings.setValue(QStringLiteral("geometry/WidgetMarkerEdit/splitterState"), layout);
    }
    const QByteArray stored = ReadFile(path);
    Seed(QStringLiteral("settings"), QStringLiteral("settings.conf"), stored);
    // As an editor leaves it: a mark in front, a comment, quotes, a list, a stray word.
    Seed(QStringLiteral("settings"), QStringLiteral("settings-edited.conf"),
         "\xEF\xBB\xBF# edited\n" + stored
             + "\n[a]\nlist = one, \"two, three\" ; trailing\nstray\n[%GENERAL\nx\\=\\0\n");
}

// Recovery files as a copy of the program keeps them, and their profiles as the target's
// record inputs.
void SeedRecovery()
{
    const QString target = QStringLiteral("recoveryload");
    const QDateTime time = QDateTime(QDate(2026, 12, 24), QTime(17, 30), Qt::UTC);
    Protocol own(DeviceType::WeightDisplay, false);
    own.commonData.name = QStringLiteral("Unsaved");
    own.filePath = QStringLiteral("/home/user/own.zepdx3");
    Protocol based = BuiltIn(4);
    based.commonData.deviceType = DeviceType::GrossNetDisplay;
    const QList<QPair<QString, Protocol>> profiles = {{QStringLiteral("own"), own},
                                                      {QStringLiteral("based"), based}};
    for (const auto &entry : profiles) {
        const RecoveryRecord record = RecoveryRecord::FromProfile(entry.second, time);
        Seed(target, entry.first + QStringLiteral(".recovery"), record.ToBytes());
        Seed(target, entry.first + QStringLiteral(".record"),
             "RECORD:" + InputFromContainer(record.document));
    }
}

// A lock as this process writes it, and one of an older version (no machine ids).
void SeedLocks()
{
    const QString path = ScratchPath(QStringLiteral("seed.lock"));
    QByteArray own;
    {
        QLockFile lock(path);
        if (lock.tryLock(0))
            own = ReadFile(path);
    }
    Seed(QStringLiteral("lockfile"), QStringLiteral("own.lock"), own);
    Seed(QStringLiteral("lockfile"), QStringLiteral("older.lock"), "4242\ndalmix3\nother-pc\n");
}

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    Initialize(argv[0]);
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    SeedProfiles();
    SeedRecovery();
    SeedRecentConnections();
    SeedCharTable();
    SeedSettings();
    SeedLocks();
    return 0;
}
