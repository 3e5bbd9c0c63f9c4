#include <memory>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDevice>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "platform/durablefile.h"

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

} // namespace

Q_DECLARE_METATYPE(Fault)

// A write that fails on its way to the disk leaves what was at the target, and nothing beside.
class TestDurableFile : public QObject
{
    Q_OBJECT

private slots:
    void failedCommitLeavesTheTarget_data();
    void failedCommitLeavesTheTarget();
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

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durablefile.moc"
