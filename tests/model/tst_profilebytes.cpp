#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "model/predefinedprofiles.h"
#include "model/protocol.h"

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void InitResources()
{
    Q_INIT_RESOURCE(model_protocols);
}

namespace {

constexpr int RunWaitMs = 60000;
const char *const SaveOption = "--save";

// The profile each run saves: a built-in profile as a profile based on it, with a few changes,
// or the same as an own profile (every element and attribute written).
Protocol Profile(bool own)
{
    const int row = 8;
    Protocol profile(-1, false);
    profile.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
    profile.commonData.name = QStringLiteral("Weighbridge 2");
    profile.commonData.brightness = 7;
    profile.commonData.userText = QString::fromUtf8("Dzień dobry");
    profile.connectionData.port = 4321;
    if (own)
        profile.commonData.profileIndex = -1;
    return profile;
}

// The child's part: saves the profile to path; the status says whether it could.
int SaveInThisProcess(const QString &kind, const QString &path)
{
    return Profile(kind == QLatin1String("own")).Save(path, nullptr) ? 0 : 1;
}

} // namespace

// Two saves of one profile, in two runs of the program, give the same bytes: a profile kept
// under version control or compared with a copy shows no change that is not there.
class TestProfileBytes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void sameBytesInEveryRun_data();
    void sameBytesInEveryRun();
    void savedBytesLoadBack_data() { sameBytesInEveryRun_data(); }
    void savedBytesLoadBack();

private:
    // Saves the profile in a process of its own, with hash seed `seed`, and returns the file.
    QByteArray SaveInChild(const QString &kind, int seed);

    QTemporaryDir m_dir;
};

QByteArray TestProfileBytes::SaveInChild(const QString &kind, int seed)
{
    const QString path = m_dir.filePath(QStringLiteral("%1-%2.zepdx3").arg(kind).arg(seed));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt orders its hashes by this seed (0: a fixed order); a run without it draws its own.
    if (seed >= 0)
        environment.insert(QStringLiteral("QT_HASH_SEED"), QString::number(seed));
    else
        environment.remove(QStringLiteral("QT_HASH_SEED"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(SaveOption), kind, path});
    if (!process.waitForFinished(RunWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestProfileBytes::sameBytesInEveryRun_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("based on a built-in profile") << "based";
    QTest::newRow("own profile") << "own";
}

void TestProfileBytes::sameBytesInEveryRun()
{
    QFETCH(QString, kind);
    const QByteArray first = SaveInChild(kind, 0);
    QVERIFY(!first.isEmpty());
    for (int seed : {-1, -1, -1, -1}) {
        const QByteArray again = SaveInChild(kind, seed);
        QVERIFY(!again.isEmpty());
        QVERIFY2(again == first, qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
    // And the same as a save in this process.
    const QString here = m_dir.filePath(QStringLiteral("here.zepdx3"));
    QVERIFY(Profile(kind == QLatin1String("own")).Save(here, nullptr));
    QFile file(here);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), first);
}

void TestProfileBytes::savedBytesLoadBack()
{
    QFETCH(QString, kind);
    const Protocol saved = Profile(kind == QLatin1String("own"));
    const QString path = m_dir.filePath(QStringLiteral("back.zepdx3"));
    QVERIFY(saved.Save(path, nullptr));
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(path, nullptr));
    QCOMPARE(loaded.ownProtocol, kind == QLatin1String("own"));
    QCOMPARE(loaded.commonData.name, saved.commonData.name);
    QCOMPARE(loaded.commonData.userText, saved.commonData.userText);
    QCOMPARE(loaded.connectionData.port, saved.connectionData.port);
    // Saved again, the same bytes: nothing lost or moved on the way.
    const QString again = m_dir.filePath(QStringLiteral("again.zepdx3"));
    QVERIFY(loaded.Save(again, nullptr));
    QFile a(path), b(again);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll(), a.readAll());
}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    InitResources();
    if (argc == 4 && qstrcmp(argv[1], SaveOption) == 0)
        return SaveInThisProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestProfileBytes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_profilebytes.moc"
