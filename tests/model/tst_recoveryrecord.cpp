#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "model/devicetype.h"
#include "model/predefinedprofiles.h"
#include "model/protocol.h"
#include "model/recoveryrecord.h"

namespace {

const QDateTime KeptAt = QDateTime(QDate(2026, 12, 24), QTime(17, 30), Qt::UTC);

Protocol BuiltIn(int row, int deviceClass, bool trafficLights)
{
    Protocol profile(DeviceType::Unset, false);
    profile.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
    // The device type the user chose for it.
    profile.commonData.deviceType = deviceClass;
    profile.commonData.trafficLights = trafficLights;
    return profile;
}

// The profiles kept in a recovery file, one per row of the round trip.
Protocol KeptProfile(int row)
{
    switch (row) {
    case 0: {
        Protocol own(DeviceType::WeightDisplay, false);
        own.commonData.name = QStringLiteral("Own, edited");
        own.SetValue(40, FieldLength);
        own.filePath = QStringLiteral("/home/user/Profiles/own.zepdx3");
        return own;
    }
    case 1:
        return Protocol(DeviceType::TrafficLightUnit, true);
    case 2: {
        Protocol based = BuiltIn(4, DeviceType::WeightDisplay, false);
        based.commonData.name = QStringLiteral("Based, edited");
        return based;
    }
    default:
        return BuiltIn(0, DeviceType::GrossNetDisplay, true);
    }
}

QByteArray ValidBytes()
{
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.commonData.name = QStringLiteral("Kept");
    return RecoveryRecord::FromProfile(profile, KeptAt).ToBytes();
}

// The files of the profile fuzz corpus when scripts/fuzz.sh has grown one, else the seeds it
// starts from that the program ships: the built-in profiles.
QStringList HostileDocuments()
{
    QStringList files;
    QString corpus = qEnvironmentVariable("DALMIX_FUZZ_CORPUS");
    if (corpus.isEmpty())
        corpus = QStringLiteral(DALMIX_TEST_DATA_DIR "/../build-fuzz/fuzz-corpus/protocolload");
    QDirIterator found(corpus, QDir::Files);
    while (found.hasNext() && files.size() < 2000)
        files << found.next();
    for (const PredefinedProfiles::Entry &entry : PredefinedProfiles::Instance())
        files << entry.second;
    return files;
}

} // namespace

// The recovery file's record: what it keeps of an unsaved profile comes back the same, and
// bytes that are not a whole record of this version are refused, never read half.
class TestRecoveryRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(model_protocols); }
    void keptProfileComesBackTheSame_data();
    void keptProfileComesBackTheSame();
    void everyCutIsRefusedAsIncomplete();
    void everyChangedByteIsRefused();
    void refusals_data();
    void refusals();
    void hostileDocumentsLoadOrAreRefused();
    void sourceFileIsKeptAsItWas();
    void recordOfAnEarlierVersionStillReads();
};

void TestRecoveryRecord::keptProfileComesBackTheSame_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("baseProfile");

    QTest::newRow("own profile from a file") << 0 << QString();
    QTest::newRow("new traffic-light profile") << 1 << QString();
    QTest::newRow("based on a built-in profile, device type chosen")
        << 2 << PredefinedProfiles::At(4).first;
    QTest::newRow("based, with traffic lights") << 3 << PredefinedProfiles::At(0).first;
}

void TestRecoveryRecord::keptProfileComesBackTheSame()
{
    QFETCH(int, row);
    QFETCH(QString, baseProfile);
    const Protocol profile = KeptProfile(row);
    const RecoveryRecord kept = RecoveryRecord::FromProfile(profile, KeptAt);
    QCOMPARE(kept.baseProfile, baseProfile);

    RecoveryRecord read;
    RecoveryRecord::Refusal refusal = RecoveryRecord::Garbled;
    QVERIFY(RecoveryRecord::FromBytes(kept.ToBytes(), read, &refusal));
    QCOMPARE(refusal, RecoveryRecord::NotRefused);
    QCOMPARE(read.time, KeptAt);
    QCOMPARE(read.sourceFile, profile.filePath);
    Protocol restored(DeviceType::Unset, false);
    QVERIFY(read.Restore(restored));
    QCOMPARE(restored.ToByteArray().size(), Protocol::ImageSize);
    QCOMPARE(restored.ToByteArray(), profile.ToByteArray());
    QCOMPARE(restored.TrafficLightsToByteArray(), profile.TrafficLightsToByteArray());
    QCOMPARE(restored.commonData.deviceType, profile.commonData.deviceType);
    QVERIFY(restored == profile);
}

void TestRecoveryRecord::everyCutIsRefusedAsIncomplete()
{
    const QByteArray bytes = ValidBytes();
    for (int size = 1; size < bytes.size(); ++size) {
        RecoveryRecord read;
        RecoveryRecord::Refusal refusal = RecoveryRecord::NotRefused;
        QVERIFY2(!RecoveryRecord::FromBytes(bytes.left(size), read, &refusal),
                 qPrintable(QString::number(size)));
        QCOMPARE(refusal, RecoveryRecord::Truncated);
    }
}

void TestRecoveryRecord::everyChangedByteIsRefused()
{
    const QByteArray bytes = ValidBytes();
    for (int at = 0; at < bytes.size(); ++at) {
        QByteArray changed = bytes;
        changed[at] = char(changed.at(at) ^ 0x01);
        RecoveryRecord read;
        QVERIFY2(!RecoveryRecord::FromBytes(changed, read, nullptr),
                 qPrintable(QString::number(at)));
    }
}

void TestRecoveryRecord::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusal");

    const QByteArray valid = ValidBytes();
    QByteArray otherVersion = valid;
    otherVersion[16] = 2;
    QFile builtIn(PredefinedProfiles::At(0).second);
    builtIn.open(QIODevice::ReadOnly);

    QTest::newRow("empty") << QByteArray() << int(RecoveryRecord::Garbled);
    QTest::newRow("plain text") << QByteArray("unsaved changes") << int(RecoveryRecord::Garbled);
    QTest::newRow("a profile file") << builtIn.readAll() << int(RecoveryRecord::Garbled);
    QTest::newRow("another version") << otherVersion << int(RecoveryRecord::OtherVersion);
    QTest::newRow("a byte too many") << valid + '\0' << int(RecoveryRecord::Garbled);
    QTest::newRow("a length beyond the file")
        << valid.left(20) + QByteArray::fromHex("ffffff7f") + valid.mid(24)
        << int(RecoveryRecord::Truncated);
}

void TestRecoveryRecord::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusal);
    RecoveryRecord read;
    RecoveryRecord::Refusal why = RecoveryRecord::NotRefused;
    QVERIFY(!RecoveryRecord::FromBytes(bytes, read, &why));
    QCOMPARE(int(why), refusal);
}

void TestRecoveryRecord::hostileDocumentsLoadOrAreRefused()
{
    const QStringList files = HostileDocuments();
    QVERIFY(!files.isEmpty());
    for (const QString &path : files) {
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        RecoveryRecord hostile;
        hostile.document = file.readAll();
        hostile.deviceType = DeviceType::WeightDisplay;
        hostile.time = KeptAt;
        // As the record holds it, and cut short inside the record's own checksum.
        for (const QByteArray &document : {hostile.document, hostile.document.left(40)}) {
            hostile.document = document;
            RecoveryRecord read;
            QVERIFY(RecoveryRecord::FromBytes(hostile.ToBytes(), read, nullptr));
            Protocol restored(DeviceType::Unset, false);
            if (read.Restore(restored))
                QCOMPARE(restored.ToByteArray().size(), Protocol::ImageSize);
        }
    }
}

void TestRecoveryRecord::sourceFileIsKeptAsItWas()
{
    QTemporaryDir dir;
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.filePath = dir.filePath(QStringLiteral("source.zepdx3"));
    QVERIFY(profile.Save(profile.filePath, nullptr));
    const QFileInfo source(profile.filePath);

    RecoveryRecord read;
    QVERIFY(RecoveryRecord::FromBytes(RecoveryRecord::FromProfile(profile, KeptAt).ToBytes(), read,
                                      nullptr));
    QCOMPARE(read.sourceSize, source.size());
    QCOMPARE(read.sourceModified, source.lastModified().toUTC());
    QVERIFY(!read.SourceChanged());

    // Another hand writes the file afterwards; a file gone is not a change to warn of.
    QVERIFY(Protocol(DeviceType::WeightDisplay, true).Save(profile.filePath, nullptr));
    QFile file(profile.filePath);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(source.lastModified().addSecs(60), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(read.SourceChanged());
    QVERIFY(QFile::remove(profile.filePath));
    QVERIFY(!read.SourceChanged());
}

void TestRecoveryRecord::recordOfAnEarlierVersionStillReads()
{
    // The layout before the source file's size and time were kept.
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.commonData.name = QStringLiteral("Earlier");
    const QString sourceFile = QStringLiteral("/profiles/earlier.zepdx3");
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << sourceFile << QString() << qint32(DeviceType::WeightDisplay) << false << true << true
           << qint64(KeptAt.toMSecsSinceEpoch()) << profile.ToContainer(nullptr);
    QByteArray bytes = QByteArrayLiteral("DALMIX3-RECOVERY") + UInt32ToBytes(1)
                       + UInt32ToBytes(quint32(payload.size())) + payload;
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);

    RecoveryRecord read;
    QVERIFY(RecoveryRecord::FromBytes(bytes, read, nullptr));
    QCOMPARE(read.sourceFile, sourceFile);
    QCOMPARE(read.sourceSize, qint64(-1));
    QVERIFY(!read.sourceModified.isValid());
    QVERIFY(!read.SourceChanged());
    Protocol restored(DeviceType::Unset, false);
    QVERIFY(read.Restore(restored));
    QCOMPARE(restored.commonData.name, QStringLiteral("Earlier"));
}

QTEST_GUILESS_MAIN(TestRecoveryRecord)
#include "tst_recoveryrecord.moc"
