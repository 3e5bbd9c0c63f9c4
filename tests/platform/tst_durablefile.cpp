#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "platform/durablefile.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// What the disk holds below root: each file with its bytes, each folder as a null entry.
QMap<QString, QByteArray> Contents(const QString &root)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            contents.insert(name, QByteArray());
            continue;
        }
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
    }
    return contents;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// A disk that takes the bytes but cannot promise to keep them.
bool FailingSync(QFileDevice &)
{
    return false;
}

// Puts the failing sync in for one test and the real one back afterwards.
class SyncFails
{
public:
    SyncFails()
        : m_previous(Platform::replaceSyncCall(&FailingSync))
    {}
    ~SyncFails() { Platform::replaceSyncCall(m_previous); }
    SyncFails(const SyncFails &) = delete;
    SyncFails &operator=(const SyncFails &) = delete;

private:
    Platform::SyncCall m_previous;
};

enum Fault { FolderAtTarget, DiskCannotSync };

// The folder syncs a commit asked for, with what the target held at each.
QString g_syncTarget;
QStringList g_syncedFolders;
QByteArray g_targetAtFolderSync;
bool g_folderSyncFails = false;

bool RecordingFolderSync(const QString &folder)
{
    g_syncedFolders << folder;
    QFile target(g_syncTarget);
    g_targetAtFolderSync = target.open(QIODevice::ReadOnly) ? target.readAll() : QByteArray();
    return !g_folderSyncFails;
}

#ifdef Q_OS_WIN
// Another program's reader, opened as QFile opens (no share-delete), and the pauses the
// replace made while it held the file.
QFile *g_reader = nullptr;
int g_readerLetsGoAfter = 0;
int g_pauses = 0;
int g_pausedMs = 0;

void ReaderPause(int milliseconds)
{
    ++g_pauses;
    g_pausedMs += milliseconds;
    if (g_pauses == g_readerLetsGoAfter)
        g_reader->close();
}

// Puts the reader's pause in for one test and the real one back afterwards.
class PauseLetsReaderGo
{
public:
    PauseLetsReaderGo(QFile &reader, int letGoAfter)
        : m_previous(Platform::replacePauseCall(&ReaderPause))
    {
        g_reader = &reader;
        g_readerLetsGoAfter = letGoAfter;
        g_pauses = 0;
        g_pausedMs = 0;
    }
    ~PauseLetsReaderGo()
    {
        Platform::replacePauseCall(m_previous);
        g_reader = nullptr;
    }
    PauseLetsReaderGo(const PauseLetsReaderGo &) = delete;
    PauseLetsReaderGo &operator=(const PauseLetsReaderGo &) = delete;

private:
    Platform::PauseCall m_previous;
};
#endif

} // namespace

Q_DECLARE_METATYPE(Fault)

// A write that fails on its way to the disk leaves what was at the target, and nothing beside.
class TestDurableFile : public QObject
{
    Q_OBJECT

private slots:
    void failedCommitLeavesTheTarget_data();
    void failedCommitLeavesTheTarget();
    void targetHeldOpenByAReader_data();
    void targetHeldOpenByAReader();
    void renamedNameReachesTheDisk_data();
    void renamedNameReachesTheDisk();
    void linkIsReplacedNotWrittenThrough_data();
    void linkIsReplacedNotWrittenThrough();
    void ownerOnlyFileWhateverTheUmask_data();
    void ownerOnlyFileWhateverTheUmask();
};

void TestDurableFile::failedCommitLeavesTheTarget_data()
{
    QTest::addColumn<Fault>("fault");
    // Another program made a folder with work in it where the file goes.
    QTest::newRow("rename refused by a folder at the target") << FolderAtTarget;
    QTest::newRow("sync refused by the disk") << DiskCannotSync;
}

void TestDurableFile::failedCommitLeavesTheTarget()
{
    QFETCH(Fault, fault);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(QStringLiteral("profile.zepdx3"));
    QVERIFY(WriteFile(target, "old profile"));

    Platform::DurableFile file(target);
    QVERIFY(file.open());
    QCOMPARE(file.device().write("new profile"), qint64(11));
    const QString temporary = qobject_cast<QFileDevice *>(&file.device())->fileName();
    QVERIFY(QFile::exists(temporary));

    if (fault == FolderAtTarget) {
        QVERIFY(QFile::remove(target));
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("profile.zepdx3")));
        QVERIFY(WriteFile(target + QStringLiteral("/notes.txt"), "kept"));
    }
    QMap<QString, QByteArray> before = Contents(root.path());
    before.remove(QDir(root.path()).relativeFilePath(temporary));

    std::unique_ptr<SyncFails> failingDisk;
    if (fault == DiskCannotSync)
        failingDisk = std::make_unique<SyncFails>();
    QVERIFY(!file.commit());
    QVERIFY(!file.errorString().isEmpty());
    QCOMPARE(Contents(root.path()), before);
}

void TestDurableFile::renamedNameReachesTheDisk_data()
{
    QTest::addColumn<bool>("folderSyncFails");
    QTest::newRow("folder synced") << false;
    // The file is in place by then: the write stands, and the log says what is unsure.
    QTest::newRow("folder sync refused by the disk") << true;
}

void TestDurableFile::renamedNameReachesTheDisk()
{
    QFETCH(bool, folderSyncFails);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(QStringLiteral("profile.zepdx3"));
    QVERIFY(WriteFile(target, "old profile"));
    g_syncTarget = target;
    g_syncedFolders.clear();
    g_targetAtFolderSync.clear();
    g_folderSyncFails = folderSyncFails;
    const Platform::FolderSyncCall previous = Platform::replaceFolderSyncCall(&RecordingFolderSync);
    const auto restore = qScopeGuard([previous] { Platform::replaceFolderSyncCall(previous); });
    if (folderSyncFails)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Replaced .*profile.zepdx3 but cannot sync its folder: ")));

    QVERIFY(Platform::DurableFile::write(target, "new profile"));
    QCOMPARE(g_syncedFolders, QStringList{root.path()});
    QCOMPARE(g_targetAtFolderSync, QByteArray("new profile"));
    QCOMPARE(Contents(root.path()),
             (QMap<QString, QByteArray>{{QStringLiteral("profile.zepdx3"), "new profile"}}));
}

void TestDurableFile::targetHeldOpenByAReader_data()
{
    QTest::addColumn<int>("letGoAfter");
    QTest::addColumn<bool>("replaced");
    // As another instance reads the list of recent connections: for a moment.
    QTest::newRow("reader lets go after the first refusal") << 1 << true;
    QTest::newRow("reader lets go after the third refusal") << 3 << true;
    QTest::newRow("reader never lets go") << 0 << false;
}

void TestDurableFile::targetHeldOpenByAReader()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows refuses to replace a file that someone holds open");
#else
    QFETCH(int, letGoAfter);
    QFETCH(bool, replaced);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(QStringLiteral("recentConnections.xml"));
    QVERIFY(WriteFile(target, "old list"));
    QFile reader(target);
    QVERIFY(reader.open(QIODevice::ReadOnly));

    QString error;
    bool written = false;
    {
        const PauseLetsReaderGo pause(reader, letGoAfter);
        written = Platform::DurableFile::write(target, "new list", &error);
    }
    QCOMPARE(written, replaced);
    QCOMPARE(reader.isOpen(), !replaced);
    reader.close();
    QCOMPARE(Contents(root.path()),
             (QMap<QString, QByteArray>{
                 {QStringLiteral("recentConnections.xml"), replaced ? "new list" : "old list"}}));
    if (replaced) {
        QCOMPARE(g_pauses, letGoAfter);
    } else {
        QVERIFY(error.startsWith(QLatin1String("cannot replace")));
        // A few tries, tens of milliseconds in all, and then the failure is reported.
        QVERIFY(g_pauses > 0);
        QVERIFY2(g_pausedMs <= 100, qPrintable(QString::number(g_pausedMs)));
    }
#endif
}

void TestDurableFile::linkIsReplacedNotWrittenThrough_data()
{
    QTest::addColumn<bool>("replaceLink");
    QTest::newRow("link followed") << false;
    QTest::newRow("link replaced") << true;
}

void TestDurableFile::linkIsReplacedNotWrittenThrough()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut on Windows, a file of its own and no link to follow");
#endif
    QFETCH(bool, replaceLink);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(WriteFile(target, "old"));
    if (!QFile::link(target, link))
        QSKIP("this system makes no links here");
    QVERIFY(Platform::DurableFile::write(link, "new", nullptr,
                                         replaceLink ? Platform::DurableFile::ReplaceLink
                                                     : Platform::DurableFile::NoOption));
    QCOMPARE(QFileInfo(link).isSymLink(), !replaceLink);
    QCOMPARE(Contents(dir.path()).value(QStringLiteral("target")),
             replaceLink ? QByteArray("old") : QByteArray("new"));
    QCOMPARE(Contents(dir.path()).value(QStringLiteral("link")), QByteArray("new"));
    QCOMPARE(Contents(dir.path()).size(), 2);
}

void TestDurableFile::ownerOnlyFileWhateverTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("existing");
    QTest::newRow("umask 022, new file") << 0022 << false;
    QTest::newRow("umask 000, new file") << 0000 << false;
    QTest::newRow("umask 000, file open to all") << 0000 << true;
}

void TestDurableFile::ownerOnlyFileWhateverTheUmask()
{
#ifdef Q_OS_WIN
    QSKIP("Windows files have no mode bits");
#else
    QFETCH(int, mask);
    QFETCH(bool, existing);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("private"));
    if (existing) {
        QVERIFY(WriteFile(path, "old"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                | QFile::ReadOther | QFile::WriteOther));
    }
    const mode_t previous = ::umask(mode_t(mask));
    const bool written =
        Platform::DurableFile::write(path, "secret", nullptr, Platform::DurableFile::OwnerOnly);
    ::umask(previous);
    QVERIFY(written);
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
#endif
}

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durablefile.moc"
