#include "recoveryfixture.h"

#include <QScopeGuard>
#include <QTreeWidget>

#include "dialogs/recoverychoice.h"
#include "support/childprocess.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What the start told: the texts of its questions and messages, and of its toasts.
struct Told
{
    QStringList dialogs;
    QStringList toasts;
};

RecoveryRecord Kept(const QString &name, const QString &file)
{
    Protocol profile(0, false);
    profile.commonData.name = name;
    RecoveryRecord record = RecoveryRecord::FromProfile(profile, QDateTime::currentDateTimeUtc());
    record.sourceFile = file;
    return record;
}

bool WriteAt(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString InFolder(const QString &name)
{
    return QDir(Platform::recoveryFolder()).filePath(name + RecoveryStore::FileSuffix);
}

// Damaged files of the largest size read: sparse, so that they cost no disk.
bool WriteLargeDamaged(int count)
{
    for (int i = 0; i < count; ++i) {
        QFile file(InFolder(QStringLiteral("large-%1").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(RecoveryStore::MaxFileSize))
            return false;
    }
    return true;
}

} // namespace

// The start on recovery folders that someone made to hang, swamp or fool it: each kind ends in
// one clear word to the user, and nothing planted is offered.
class TestRecoveryFolders : public QObject, private RecoveryFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init()
    {
        CleanStart();
        const QString data = QFileInfo(Platform::recoveryFolder()).absolutePath();
        QFile::remove(data);
        QDir(data).removeRecursively();
        QVERIFY(m_shared.isValid());
    }
    void hostileFolderIsToldOnce_data();
    void hostileFolderIsToldOnce();

private:
    // Starts a window, answers whatever the start asks with Later or OK, and notes it.
    Told Start();

    QTemporaryDir m_shared{QDir::tempPath() + QStringLiteral("/recoveryfolders-XXXXXX")};
};

void TestRecoveryFolders::hostileFolderIsToldOnce_data()
{
    QTest::addColumn<QString>("kind");
    // A fragment of the one question or message of the start; empty for none.
    QTest::addColumn<QString>("dialog");
    // A fragment of the one toast; empty for none.
    QTest::addColumn<QString>("toast");
    QTest::newRow("damaged copies") << "damaged"
                                    << "cannot be recovered: 3."
                                    << "";
    QTest::newRow("more than a start reads") << "large"
                                             << "cannot be recovered: 4."
                                             << "left for the next start to look at: 2.";
    QTest::newRow("name with a right-to-left override") << "override"
                                                        << "\\u202E"
                                                        << "";
#ifdef Q_OS_UNIX
    QTest::newRow("file name that is not UTF-8") << "not utf-8"
                                                 << "Recover the unsaved"
                                                 << "";
    QTest::newRow("recovery folder is a link to a shared folder") << "link"
                                                                  << ""
                                                                  << "is a link";
    QTest::newRow("data folder is a link") << "data link"
                                           << ""
                                           << "is a link";
    QTest::newRow("recovery folder open to others' writes") << "open"
                                                            << ""
                                                            << "others may write";
    QTest::newRow("data folder open to others' writes") << "data open"
                                                        << ""
                                                        << "others may write";
    QTest::newRow("recovery folder of another user") << "owner"
                                                     << ""
                                                     << "another user";
#endif
}

void TestRecoveryFolders::hostileFolderIsToldOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, dialog);
    QFETCH(QString, toast);
    const QString folder = Platform::recoveryFolder();
    const QString data = QFileInfo(folder).absolutePath();
    const QString shared = m_shared.filePath(kind);
    QVERIFY(QDir().mkpath(shared));
    const QByteArray planted =
        Kept(QStringLiteral("Planted"), QStringLiteral("/elsewhere/planted.zepdx3")).ToBytes();
    if (kind == QLatin1String("link") || kind == QLatin1String("data link")) {
        const QString linked = kind == QLatin1String("link") ? folder : data;
        QVERIFY(QDir().mkpath(QFileInfo(linked).absolutePath()));
        QVERIFY(QFile::link(shared, linked));
        QVERIFY(QDir().mkpath(folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    QVERIFY(WriteAt(InFolder(QStringLiteral("planted")), planted));
    if (kind == QLatin1String("damaged")) {
        for (const char *name : {"one", "two", "three"})
            QVERIFY(WriteAt(InFolder(QLatin1String(name)), planted.left(planted.size() / 2)));
        QVERIFY(QFile::remove(InFolder(QStringLiteral("planted"))));
    } else if (kind == QLatin1String("large")) {
        QVERIFY(QFile::remove(InFolder(QStringLiteral("planted"))));
        QVERIFY(WriteLargeDamaged(6));
    } else if (kind == QLatin1String("override")) {
        const QChar override(0x202e);
        QVERIFY(
            WriteAt(InFolder(QStringLiteral("planted")),
                    Kept(QStringLiteral("Invoice ") + override + QStringLiteral("gpj"),
                         QStringLiteral("/home/invoice") + override + QStringLiteral("gpj.zepdx3"))
                        .ToBytes()));
    }
#ifdef Q_OS_UNIX
    // Gone after the row, whatever happened: QDir cannot remove what it cannot name.
    QByteArray raw;
    const auto unlinkRaw = qScopeGuard([&raw] {
        if (!raw.isEmpty())
            ::unlink(raw.constData());
    });
    if (kind == QLatin1String("not utf-8")) {
        raw = QFile::encodeName(folder) + "/copy-\xff\xfe"
              + QFile::encodeName(RecoveryStore::FileSuffix);
        QCOMPARE(::rename(QFile::encodeName(InFolder(QStringLiteral("planted"))).constData(),
                          raw.constData()),
                 0);
    } else if (kind == QLatin1String("open")) {
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    } else if (kind == QLatin1String("data open")) {
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0777), 0);
    } else if (kind == QLatin1String("owner")) {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user here");
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), NobodyId, NobodyId), 0);
    } else if (kind == QLatin1String("group")) {
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to a group it is not in here");
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), uid_t(-1), NobodyId), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0770), 0);
    }
#endif
    const QStringList before = QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Told told = Start();
    QCOMPARE(told.dialogs.size(), dialog.isEmpty() ? 0 : 1);
    if (!dialog.isEmpty())
        QVERIFY2(told.dialogs.constFirst().contains(dialog), qPrintable(told.dialogs.join('|')));
    QCOMPARE(told.toasts.size(), toast.isEmpty() ? 0 : 1);
    if (!toast.isEmpty())
        QVERIFY2(told.toasts.constFirst().contains(toast), qPrintable(told.toasts.join('|')));
    for (const QString &text : told.dialogs + told.toasts) {
        for (const QChar c : text)
            QVERIFY2(c.unicode() != 0x202e, qPrintable(text));
    }
    // Nothing written into a folder that others may reach.
    if (!toast.isEmpty() && kind != QLatin1String("large"))
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

Told TestRecoveryFolders::Start()
{
    Told told;
    WindowMain window(TestStore());
    auto *answerer = new QTimer(&window);
    QObject::connect(answerer, &QTimer::timeout, &window, [&window, &told] {
        WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
        WidgetOverlayContent *content = overlay ? overlay->Content() : nullptr;
        if (!content || content->IsFinished() || overlay->IsAnimating())
            return;
        told.dialogs.append(Child<QLabel>(content, "label")->text());
        auto *later = content->findChild<QPushButton *>(QStringLiteral("btnLater"));
        if (!later) {
            later = Child<QPushButton>(content, "btnNeutral");
            if (!later->isVisible())
                later = Child<QPushButton>(content, "btnPositive");
        }
        QTest::mouseClick(later, Qt::LeftButton);
    });
    answerer->start(1);
    bool offered = false;
    StartWindow(window);
    window.Recovery().AfterOffer([&offered](bool) { offered = true; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(offered, LongWaitMs * 2); }();
    // Kept now, as after an edit: nothing may go into a folder that is refused.
    window.Recovery().Store().Keep(Editor(window)->protocol);
    window.Recovery().Store().WaitForWrites();
    QCoreApplication::processEvents();
    told.toasts = ToastTexts(window);
    return told;
}

QTEST_MAIN(TestRecoveryFolders)
#include "tst_recoveryfolders.moc"
