#include "model/recoveryrecord.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>

#include "model/devicetype.h"
#include "model/logging.h"
#include "model/predefinedprofiles.h"

namespace {

// The file's layout: the magic, the format version and the payload's length (little-endian),
// the payload (a QDataStream of the record's fields), and the SHA-256 of everything before it.
const QByteArray Magic = QByteArrayLiteral("DALMIX3-RECOVERY");
constexpr int VersionSize = 4;
constexpr int LengthSize = 4;
constexpr int HeaderSize = 16 + VersionSize + LengthSize;
constexpr int ChecksumSize = 32;
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_5_15;

quint32 ReadU32(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    for (int i = VersionSize - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

QByteArray Checksum(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

RecoveryRecord RecoveryRecord::FromProfile(const Protocol &profile, const QDateTime &time)
{
    RecoveryRecord record;
    record.document = profile.ToContainer(nullptr);
    record.sourceFile = profile.filePath;
    if (profile.commonData.profileIndex >= 0)
        record.baseProfile = PredefinedProfiles::At(profile.commonData.profileIndex).first;
    record.deviceType = profile.commonData.deviceType;
    record.trafficLights = profile.commonData.trafficLights;
    record.fontFromFrame = profile.fontFromFrame;
    record.unitsFromFrame = profile.unitsFromFrame;
    record.time = time.toUTC();
    const QFileInfo source(profile.filePath);
    if (!profile.filePath.isEmpty() && source.isFile()) {
        record.sourceSize = source.size();
        record.sourceModified = source.lastModified().toUTC();
    }
    return record;
}

QByteArray RecoveryRecord::ToBytes() const
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(StreamVersion);
    stream << sourceFile << baseProfile << qint32(deviceType) << trafficLights << fontFromFrame
           << unitsFromFrame << qint64(time.toMSecsSinceEpoch()) << document;
    // After the fields that records have had from the start: an older record ends here.
    if (sourceSize >= 0 && sourceModified.isValid())
        stream << sourceSize << qint64(sourceModified.toMSecsSinceEpoch());

    QByteArray bytes =
        Magic + UInt32ToBytes(FormatVersion) + UInt32ToBytes(quint32(payload.size())) + payload;
    return bytes + Checksum(bytes);
}

bool RecoveryRecord::FromBytes(const QByteArray &bytes, RecoveryRecord &record, Refusal *refusal)
{
    const auto refuse = [refusal](Refusal why) {
        if (refusal)
            *refusal = why;
        return false;
    };
    if (!bytes.startsWith(Magic.left(bytes.size())) || bytes.isEmpty())
        return refuse(Garbled);
    if (bytes.size() < HeaderSize)
        return refuse(Truncated);
    if (ReadU32(bytes, Magic.size()) != FormatVersion)
        return refuse(OtherVersion);
    const quint32 length = ReadU32(bytes, Magic.size() + VersionSize);
    const qint64 whole = qint64(HeaderSize) + length + ChecksumSize;
    if (bytes.size() < whole)
        return refuse(Truncated);
    if (bytes.size() > whole)
        return refuse(Garbled);
    const int checked = HeaderSize + int(length);
    if (Checksum(bytes.left(checked)) != bytes.mid(checked))
        return refuse(Garbled);

    QDataStream stream(bytes.mid(HeaderSize, int(length)));
    stream.setVersion(StreamVersion);
    RecoveryRecord read;
    qint32 deviceType = DeviceType::Unset;
    qint64 msecs = 0;
    stream >> read.sourceFile >> read.baseProfile >> deviceType >> read.trafficLights
        >> read.fontFromFrame >> read.unitsFromFrame >> msecs >> read.document;
    if (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        qint64 size = -1;
        qint64 modified = 0;
        stream >> size >> modified;
        if (size < 0)
            return refuse(Garbled);
        read.sourceSize = size;
        read.sourceModified = QDateTime::fromMSecsSinceEpoch(modified, Qt::UTC);
    }
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return refuse(Garbled);
    read.deviceType = deviceType;
    read.time = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
    record = read;
    if (refusal)
        *refusal = NotRefused;
    return true;
}

bool RecoveryRecord::Restore(Protocol &profile) const
{
    Protocol restored(deviceType, trafficLights);
    if (document.isEmpty() || !restored.LoadData(document, sourceFile, nullptr)) {
        qCWarning(lcModel) << "The recovery file holds no profile that loads";
        return false;
    }
    // Neither is in a based-on profile's document; the editor had them.
    restored.commonData.deviceType = deviceType;
    restored.commonData.trafficLights = trafficLights;
    restored.filePath = sourceFile;
    restored.fontFromFrame = fontFromFrame;
    restored.unitsFromFrame = unitsFromFrame;
    profile = restored;
    return true;
}

QString RecoveryRecord::DisplayName(const Protocol &profile) const
{
    if (!profile.commonData.name.isEmpty())
        return profile.commonData.name;
    if (!sourceFile.isEmpty())
        return QFileInfo(sourceFile).fileName();
    return baseProfile;
}

bool RecoveryRecord::SourceChanged() const
{
    if (sourceFile.isEmpty() || sourceSize < 0 || !sourceModified.isValid())
        return false;
    const QFileInfo source(sourceFile);
    return source.exists()
           && (source.size() != sourceSize || source.lastModified().toUTC() != sourceModified);
}
