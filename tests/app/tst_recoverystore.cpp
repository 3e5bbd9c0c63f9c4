#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/recoverystore.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"

namespace {

Protocol Named(const QString &name)
{
    Protocol profile(DeviceType::WeightDisplay, false);
    profile.commonData.name = name;
    return profile;
}

QString KeptName(const QString &path)
{
    QFile file(path);
    RecoveryRecord record;
    Protocol profile(DeviceType::Unset, false);
    if (!file.open(QIODevice::ReadOnly)
        || !RecoveryRecord::FromBytes(file.readAll(), record, nullptr) || !record.Restore(profile))
        return QString();
    return profile.commonData.name;
}

} // namespace

// The recovery files of one folder, without a window: each store keeps and forgets its own
// file, and finds only the files whose copy is gone.
class TestRecoveryStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void keptUntilForgotten();
    void liveStoreFileIsNotFound();
    void foundFileIsDiscardedSetAsideOrAdopted();
    void storeGoneWithChangesKeepsItsFile();

private:
    QTemporaryDir m_dir;
};

void TestRecoveryStore::keptUntilForgotten()
{
    RecoveryStore store(m_dir.filePath(QStringLiteral("keep")));
    QVERIFY(!QFile::exists(store.FilePath()));
    store.Keep(Named(QStringLiteral("first")));
    store.Keep(Named(QStringLiteral("second")));
    store.WaitForWrites();
    QCOMPARE(KeptName(store.FilePath()), QStringLiteral("second"));
    QVERIFY(QFile::exists(store.FilePath() + QStringLiteral(".lock")));
    store.Forget();
    store.WaitForWrites();
    QVERIFY(QDir(store.Folder()).entryList(QDir::Files).isEmpty());
}

void TestRecoveryStore::liveStoreFileIsNotFound()
{
    const QString folder = m_dir.filePath(QStringLiteral("live"));
    RecoveryStore running(folder);
    running.Keep(Named(QStringLiteral("running")));
    running.WaitForWrites();
    RecoveryStore starting(folder);
    QVERIFY(starting.TakeOrphans().empty());
    QVERIFY(QFile::exists(running.FilePath()));
}

void TestRecoveryStore::foundFileIsDiscardedSetAsideOrAdopted()
{
    const QString folder = m_dir.filePath(QStringLiteral("found"));
    QStringList left;
    for (const QString &name :
         {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        RecoveryStore ended(folder);
        ended.Keep(Named(name));
        ended.WaitForWrites();
        left << ended.FilePath();
    }
    RecoveryStore starting(folder);
    std::vector<RecoveryStore::Found> found = starting.TakeOrphans();
    QCOMPARE(int(found.size()), 3);
    // While this store holds them, another start finds none of them.
    QVERIFY(RecoveryStore(folder).TakeOrphans().empty());

    RecoveryStore::Discard(std::move(found[0]));
    QVERIFY(!QFile::exists(left.at(0)));
    const QString aside = RecoveryStore::SetAside(std::move(found[1]));
    QVERIFY(aside.endsWith(RecoveryStore::RefusedSuffix));
    QCOMPARE(KeptName(aside), QStringLiteral("two"));
    starting.Adopt(std::move(found[2]));
    QCOMPARE(starting.FilePath(), left.at(2));
    starting.Keep(Named(QStringLiteral("three, recovered and edited")));
    starting.WaitForWrites();
    QCOMPARE(KeptName(left.at(2)), QStringLiteral("three, recovered and edited"));
    QVERIFY(RecoveryStore(folder).TakeOrphans().empty());
}

void TestRecoveryStore::storeGoneWithChangesKeepsItsFile()
{
    const QString folder = m_dir.filePath(QStringLiteral("gone"));
    QString path;
    {
        RecoveryStore store(folder);
        store.Keep(Named(QStringLiteral("unsaved")));
        path = store.FilePath();
    }
    QCOMPARE(KeptName(path), QStringLiteral("unsaved"));
    RecoveryStore next(folder);
    std::vector<RecoveryStore::Found> found = next.TakeOrphans();
    QCOMPARE(int(found.size()), 1);
    QCOMPARE(found.front().path, path);
}

QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
