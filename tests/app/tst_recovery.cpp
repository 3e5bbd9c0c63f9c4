#include <cstdio>

#include "windowmainfixture.h"

#ifdef DALMIX_QT_GUI_PRIVATE
#include <QtGui/private/qguiapplication_p.h>
#endif

#include "app/recoverykeeper.h"
#include "app/recoverystore.h"
#include "model/devicetype.h"
#include "model/predefinedprofiles.h"
#include "model/recoveryrecord.h"
#include "platform/recoveryfolder.h"
#include "support/programlog.h"
#include "support/when.h"

namespace {

// The copy of this test program that the tests start with unsaved edits: the profile it opens.
const char *const ChildProfileVariable = "DALMIX_RECOVERY_CHILD_PROFILE";
// The copy of this test program that cannot write its recovery file: the profile it opens.
const char *const CannotWriteVariable = "DALMIX_RECOVERY_CHILD_CANNOT_WRITE";
const QString ReadyLine = QStringLiteral("Recovery copy ready in ");
const QString ChildName = QStringLiteral("Typed by the killed copy");
constexpr int ChildLength = 40;
constexpr int KeptMs = 20000;

const QString Unmarked = QStringLiteral("TELVA Dalmix 3");
const QString Marked = QStringLiteral("TELVA Dalmix 3*");

QStringList RecoveryFiles()
{
    return QDir(Platform::recoveryFolder())
        .entryList({QLatin1Char('*') + RecoveryStore::FileSuffix}, QDir::Files);
}

QStringList RefusedFiles()
{
    return QDir(Platform::recoveryFolder())
        .entryList({QLatin1Char('*') + RecoveryStore::RefusedSuffix}, QDir::Files);
}

void RemoveRecoveryFolder()
{
    QDir(Platform::recoveryFolder()).removeRecursively();
}

// What the title bar, the window system's title (which the taskbar shows) and the modified mark
// say.
QString ShownTitle(WindowMain &window)
{
    const QString label = Child<QLabel>(&window, "lblTitle")->text();
    const QString native = window.windowHandle() ? window.windowHandle()->title() : QString();
    if (label != native)
        return QStringLiteral("title bar %1, window %2").arg(label, native);
    if (window.isWindowModified() != (label == Marked))
        return QStringLiteral("modified mark %1 with %2").arg(window.isWindowModified()).arg(label);
    return label;
}

// Types text into the focused field of the profile's data page, as the user does.
void TypeInto(WindowMain &window, const char *field, const QString &text)
{
    Editor(window)->SelectMarker(MarkerProtocolData);
    auto *widget = Child<QWidget>(Editor(window), field);
    widget->setFocus();
    QVERIFY(QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }));
    if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// The profile as the killed copy had it: the file's, with the child's two edits.
Protocol EditedProfile(const QString &path)
{
    Protocol profile(DeviceType::Unset, false);
    profile.Load(path, nullptr);
    profile.SetValue(ChildLength, FieldLength);
    profile.SetValue(ChildName, FieldName);
    return profile;
}

// A copy of this program with unsaved edits of the profile at path, its recovery copy written.
class EditingCopy
{
public:
    EditingCopy(const QString &path, const QProcessEnvironment &extra = QProcessEnvironment())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ChildProfileVariable), path);
        for (const QString &name : extra.keys())
            environment.insert(name, extra.value(name));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, &m_process,
                         [this] { m_output += QString::fromLocal8Bit(m_process.readAll()); });
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("childKeepsUnsavedEdits")});
    }
    ~EditingCopy() { End(); }

    // True once its recovery copy is written and it still runs.
    bool WaitUntilKept()
    {
        const auto ready = [this] { return !LineAfter(m_output, ReadyLine).isNull(); };
        const bool ended =
            QTest::qWaitFor([&] { return ready() || m_process.state() == QProcess::NotRunning; },
                            LongWaitMs * 2);
        return ended && ready() && m_process.state() == QProcess::Running;
    }
    QString RecoveryFile() const { return LineAfter(m_output, ReadyLine); }
    // Ends it as the system ends a program it kills: SIGKILL, TerminateProcess on Windows.
    void End()
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
        m_process.waitForFinished(LongWaitMs);
    }
    bool WaitForEnd() { return m_process.waitForFinished(LongWaitMs); }
    const QString &Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

#ifdef Q_OS_UNIX
// An X server of the test's own, on a display number it picks itself.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        m_process.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
        QByteArray number;
        while (m_process.waitForReadyRead(LongWaitMs)) {
            number += m_process.readAll();
            if (number.endsWith('\n'))
                break;
        }
        m_display = number.trimmed().isEmpty()
                        ? QString()
                        : QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    }
    ~PrivateXServer() { Kill(); }
    QString Display() const { return m_display; }
    void Kill()
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
        m_process.waitForFinished(LongWaitMs);
    }

private:
    QProcess m_process;
    QString m_display;
};
#endif

} // namespace

// Unsaved edits survive a copy that does not end cleanly: its recovery copy is offered at the
// next start. The title shows the unsaved state.
class TestRecovery : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void childKeepsUnsavedEdits();
    void killedCopyLeavesItsEditsToRecover_data();
    void killedCopyLeavesItsEditsToRecover();
    void keptAtOnceBeforeTheEnd_data();
    void keptAtOnceBeforeTheEnd();
    void cleanEndsLeaveNoRecoveryFile_data();
    void cleanEndsLeaveNoRecoveryFile();
    void laterKeepsAndDiscardRemoves_data();
    void laterKeepsAndDiscardRemoves();
    void commandLineFileOpensAfterTheQuestion();
    void twoCopiesKeepTheirOwn();
    void hostileRecoveryFileIsRefused_data();
    void hostileRecoveryFileIsRefused();
    void childThatCannotWrite();
    void failedWriteKeepsTheEdit_data();
    void failedWriteKeepsTheEdit();
    void titleShowsUnsavedExactlyWhenCloseAsks();

private:
    // A window started as the program starts: the recovery question first.
    void StartWindow(WindowMain &window);
    // The copy's window with the profile of the file that the test named.
    void ShowProfileFile(WindowMain &window, const QString &path);
};

void TestRecovery::initTestCase()
{
    InitFixture();
}

void TestRecovery::init()
{
    if (qEnvironmentVariableIsSet(ChildProfileVariable)
        || qEnvironmentVariableIsSet(CannotWriteVariable))
        return;
    OpenSettings()->clear();
    RemoveRecoveryFolder();
}

void TestRecovery::ShowProfileFile(WindowMain &window, const QString &path)
{
    window.show();
    QVERIFY(window.HandleLoadResult(window.LoadProfile(path)));
}

void TestRecovery::StartWindow(WindowMain &window)
{
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    window.OfferRecoveryLater();
}

void TestRecovery::childKeepsUnsavedEdits()
{
    const QString path = qEnvironmentVariable(ChildProfileVariable);
    if (path.isEmpty())
        QSKIP("the copy with unsaved edits that the other tests start and end");
    WindowMain window(TestStore());
    ShowProfileFile(window, path);
    // A private X server has no window manager to give the window the focus: the keys still
    // go to the window taken as the active one.
    if (!Activate(window))
        QApplication::setActiveWindow(&window);
    QCOMPARE(QApplication::activeWindow(), &window);
    TypeInto(window, "sbxProtocolLength", QString::number(ChildLength));
    TypeInto(window, "ledName", ChildName);
    // Still in the field: the text typed so far is an unsaved change too.
    QCOMPARE(Editor(window)->protocol.commonData.name, ChildName);
    const QString file = window.Recovery().Store().FilePath();
    QVERIFY(QTest::qWaitFor([&file] { return QFile::exists(file); }, KeptMs));
    window.Recovery().Store().WaitForWrites();
    std::printf("%s%s\n", qPrintable(ReadyLine), qPrintable(file));
    std::fflush(stdout);
    // Until the test ends this copy.
    QTest::qWait(LongWaitMs * 4);
    QFAIL("not ended");
}

void TestRecovery::killedCopyLeavesItsEditsToRecover_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("killed (SIGKILL, TerminateProcess)") << "kill";
#ifdef Q_OS_UNIX
    QTest::newRow("its X server killed") << "display";
#endif
}

void TestRecovery::killedCopyLeavesItsEditsToRecover()
{
    QFETCH(QString, end);
    const QString path = ProfilePath(QStringLiteral("killed.zepdx3"));
    QVERIFY(WriteProfile(path, 0));
    {
        QProcessEnvironment extra;
#ifdef Q_OS_UNIX
        PrivateXServer server;
        if (end == QLatin1String("display")) {
            if (server.Display().isEmpty())
                QSKIP("no Xvfb to start");
            extra.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            extra.insert(QStringLiteral("DISPLAY"), server.Display());
            // The X platform's keyboard library reads past its strings, which the strict
            // check reports, and an X connection that breaks ends the program without its
            // teardown.
            extra.insert(QStringLiteral("ASAN_OPTIONS"),
                         qEnvironmentVariable("ASAN_OPTIONS")
                             + QStringLiteral(":strict_string_checks=0:detect_leaks=0"));
        }
#endif
        EditingCopy copy(path, extra);
        QVERIFY2(copy.WaitUntilKept(), qPrintable(copy.Output()));
#ifdef Q_OS_UNIX
        if (end == QLatin1String("display")) {
            server.Kill();
            QVERIFY2(copy.WaitForEnd(), qPrintable(copy.Output()));
        }
#endif
        copy.End();
        QVERIFY2(QFile::exists(copy.RecoveryFile()), qPrintable(copy.Output()));
    }

    WindowMain window(TestStore());
    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QVERIFY2(message.startsWith(
                 QStringLiteral("Recover the unsaved changes of %1 from ").arg(ChildName)),
             qPrintable(message));

    const Protocol expected = EditedProfile(path);
    const Protocol &recovered = Editor(window)->protocol;
    QCOMPARE(recovered.ToByteArray().size(), Protocol::ImageSize);
    QCOMPARE(recovered.ToByteArray(), expected.ToByteArray());
    QCOMPARE(recovered.commonData.name, ChildName);
    QVERIFY(recovered == expected);
    // Unsaved: marked, the close question asks, Save As proposes the file it came from.
    QCOMPARE(ShownTitle(window), Marked);
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
    });
    QVERIFY(!window.close());
    QVERIFY(asked);
    QString proposed;
    AnswerModal<QFileDialog>(&window, [&proposed](QFileDialog *dialog) {
        proposed = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QVERIFY(!window.SaveProfileAs());
    QCOMPARE(QFileInfo(proposed).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
    // This copy keeps it from now on, in the same file.
    QCOMPARE(RecoveryFiles().size(), 1);
}

void TestRecovery::keptAtOnceBeforeTheEnd_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the end of the session") << "session";
    QTest::newRow("a send") << "send";
}

void TestRecovery::keptAtOnceBeforeTheEnd()
{
    QFETCH(QString, end);
    WindowMain window(TestStore());
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath(QStringLiteral("atonce.zepdx3")));
    // Long before the copy would be written by itself.
    ChangeName(window, QStringLiteral("Kept at once"));
    const QString file = window.Recovery().Store().FilePath();
    if (end == QLatin1String("session")) {
#ifndef DALMIX_QT_GUI_PRIVATE
        QSKIP("Qt's private headers (qtbase5-private-dev) are not installed");
#else
        AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
            QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
        });
        QTest::ignoreMessage(
            QtInfoMsg, "The end of the session is held back: The profile has unsaved changes.");
        // The system waits for the answer, and may end the program at any moment after it.
        QGuiApplicationPrivate::instance()->commitData();
        QVERIFY(QFile::exists(file));
        QTRY_VERIFY(!window.IsBusy());
#endif
    } else {
        bool kept = false;
        AnswerNext<DialogSendProtocol>(&window, [&](DialogSendProtocol *dialog) {
            window.Recovery().Store().WaitForWrites();
            kept = QFile::exists(file);
            dialog->Neutral();
        });
        QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
        QVERIFY(kept);
    }
    RecoveryRecord record;
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(RecoveryRecord::FromBytes(written.readAll(), record, nullptr));
    Protocol kept(DeviceType::Unset, false);
    QVERIFY(record.Restore(kept));
    QCOMPARE(kept.commonData.name, QStringLiteral("Kept at once"));
}

void TestRecovery::cleanEndsLeaveNoRecoveryFile_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("saved") << "save";
    QTest::newRow("discarded at the close") << "discard";
    QTest::newRow("all undone") << "undo";
}

void TestRecovery::cleanEndsLeaveNoRecoveryFile()
{
    QFETCH(QString, end);
    const QString path = ProfilePath(QStringLiteral("clean.zepdx3"));
    {
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, path);
        QVERIFY(Activate(window));
        TypeInto(window, "ledName", QStringLiteral("Soon gone"));
        QTRY_VERIFY_WITH_TIMEOUT(!RecoveryFiles().isEmpty(), KeptMs);

        if (end == QLatin1String("save")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        } else if (end == QLatin1String("discard")) {
            AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) {
                QTest::mouseClick(Child<QPushButton>(question, "btnNegative"), Qt::LeftButton);
            });
            QTest::mouseClick(Child<QToolButton>(&window, "btnClose"), Qt::LeftButton);
            QVERIFY(!window.isVisible());
        } else {
            // Leaving the field ends its change; the Edit menu's Undo takes it back.
            Child<QWidget>(Editor(window), "twdDataList")->setFocus();
            window.findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
            QVERIFY(!window.isWindowModified());
        }
        QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles().isEmpty(), KeptMs);
    }
    QVERIFY(RecoveryFiles().isEmpty());
}

void TestRecovery::laterKeepsAndDiscardRemoves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Later") << "btnNeutral" << true;
    QTest::newRow("Discard") << "btnNegative" << false;
    QTest::newRow("the question's close button") << "close" << true;
}

void TestRecovery::laterKeepsAndDiscardRemoves()
{
    QFETCH(QString, button);
    QFETCH(bool, kept);
    {
        // A copy that ends without a clean close: its destruction keeps the unsaved edit.
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("later.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    QCOMPARE(RecoveryFiles().size(), 1);

    WindowMain window(TestStore());
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = true;
        QWidget *host = window.GetOverlayComponent()->Overlay();
        QTest::mouseClick(button == QLatin1String("close")
                              ? Child<QAbstractButton>(host, "btnClose")
                              : Child<QAbstractButton>(question, qPrintable(button)),
                          Qt::LeftButton);
    });
    StartWindow(window);
    QTRY_VERIFY(asked);
    QTRY_VERIFY(!window.IsBusy());
    QCOMPARE(Page(window), 0);
    QCOMPARE(RecoveryFiles().size(), kept ? 1 : 0);
    QVERIFY(!window.isWindowModified());
}

void TestRecovery::commandLineFileOpensAfterTheQuestion()
{
    {
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, ProfilePath(QStringLiteral("left.zepdx3")));
        ChangeName(window, QStringLiteral("Left behind"));
    }
    const QString named = ProfilePath(QStringLiteral("named.zepdx3"));
    QVERIFY(WriteProfile(named, 1));

    WindowMain window(TestStore());
    int pageWhenAsked = -1;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        pageWhenAsked = Page(window);
        QTest::mouseClick(Child<QPushButton>(question, "btnNeutral"), Qt::LeftButton);
    });
    StartWindow(window);
    window.OpenFileLater(named);
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QCOMPARE(pageWhenAsked, 0);
    QCOMPARE(Editor(window)->protocol.filePath, named);
    QCOMPARE(RecoveryFiles().size(), 1);
}

void TestRecovery::twoCopiesKeepTheirOwn()
{
    const QString theirs = ProfilePath(QStringLiteral("theirs.zepdx3"));
    QVERIFY(WriteProfile(theirs, 0));
    EditingCopy copy(theirs);
    QVERIFY2(copy.WaitUntilKept(), qPrintable(copy.Output()));

    WindowMain window(TestStore());
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        question->Neutral();
    });
    StartWindow(window);
    // The running copy's file is not offered: the profile given opens without a question.
    QVERIFY(WriteProfile(ProfilePath(QStringLiteral("mine.zepdx3")), 0));
    window.OpenFileLater(ProfilePath(QStringLiteral("mine.zepdx3")));
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QVERIFY(!asked);
    ChangeName(window, QStringLiteral("Mine"));
    window.Recovery().KeepNow(true);
    const QString mine = window.Recovery().Store().FilePath();
    QVERIFY(QFile::exists(mine));
    QVERIFY(QFile::exists(copy.RecoveryFile()));
    QVERIFY(QFileInfo(mine) != QFileInfo(copy.RecoveryFile()));
    QCOMPARE(RecoveryFiles().size(), 2);

    // Once it is gone, its file is the next start's to offer.
    copy.End();
    WindowMain next(TestStore());
    QString message;
    AnswerNext<DialogQuestion>(&next, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Neutral();
    });
    StartWindow(next);
    QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), LongWaitMs);
    QVERIFY2(message.contains(ChildName), qPrintable(message));
    QVERIFY(QFile::exists(mine));
}

void TestRecovery::hostileRecoveryFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    Protocol profile(0, false);
    profile.commonData.name = QStringLiteral("Hostile");
    const QByteArray valid =
        RecoveryRecord::FromProfile(profile, QDateTime::currentDateTimeUtc()).ToBytes();
    QByteArray flipped = valid;
    flipped[valid.size() / 2] = char(flipped.at(valid.size() / 2) ^ 0x20);
    QByteArray otherVersion = valid;
    otherVersion[16] = 2;
    RecoveryRecord noProfile;
    noProfile.document = QByteArrayLiteral("ZEPT-DX-3 but nothing of a profile after it");
    noProfile.time = QDateTime::currentDateTimeUtc();
    QFile builtIn(PredefinedProfiles::At(0).second);
    QVERIFY(builtIn.open(QIODevice::ReadOnly));

    QTest::newRow("cut in half") << valid.left(valid.size() / 2) << "the file is incomplete";
    QTest::newRow("cut before its checksum") << valid.chopped(1) << "the file is incomplete";
    QTest::newRow("one byte changed") << flipped << "the file is damaged";
    QTest::newRow("another version")
        << otherVersion << "the file was written by another version of the program";
    QTest::newRow("a profile file") << builtIn.readAll() << "the file is damaged";
    QTest::newRow("no profile inside") << noProfile.ToBytes() << "the profile in it does not load";
}

void TestRecovery::hostileRecoveryFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(Platform::recoveryFolder()));
    const QString path = QDir(Platform::recoveryFolder())
                             .filePath(QStringLiteral("hostile") + RecoveryStore::FileSuffix);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    {
        WindowMain window(TestStore());
        QString message;
        AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
            message = Child<QLabel>(question, "label")->text();
            QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
        });
        StartWindow(window);
        QTRY_VERIFY_WITH_TIMEOUT(!message.isEmpty(), LongWaitMs);
        QTRY_VERIFY(!window.IsBusy());
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("set aside")), qPrintable(message));
        QCOMPARE(Page(window), 0);
    }
    // Set aside, not deleted, and not offered again.
    QVERIFY(RecoveryFiles().isEmpty());
    QCOMPARE(RefusedFiles().size(), 1);
    QFile aside(QDir(Platform::recoveryFolder()).filePath(RefusedFiles().constFirst()));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), bytes);

    WindowMain next(TestStore());
    bool asked = false;
    AnswerNext<DialogQuestion>(&next, [&asked](DialogQuestion *question) {
        asked = true;
        question->Neutral();
    });
    StartWindow(next);
    const QString named = ProfilePath(QStringLiteral("after.zepdx3"));
    QVERIFY(WriteProfile(named, 0));
    next.OpenFileLater(named);
    QTRY_COMPARE_WITH_TIMEOUT(Page(next), 1, LongWaitMs);
    QVERIFY(!asked);
}

void TestRecovery::childThatCannotWrite()
{
    const QString path = qEnvironmentVariable(CannotWriteVariable);
    if (path.isEmpty())
        QSKIP("the copy that cannot write, which failedWriteKeepsTheEdit starts");
    WindowMain window(TestStore());
    ShowProfileFile(window, path);
    ChangeName(window, QStringLiteral("Not lost"));
    window.Recovery().KeepNow(true);
    QVERIFY(!QFile::exists(window.Recovery().Store().FilePath()));
    QCOMPARE(Editor(window)->protocol.commonData.name, QStringLiteral("Not lost"));
    QVERIFY(window.isWindowModified());
    ChangeName(window, QStringLiteral("Still editing"));
    QCOMPARE(Editor(window)->protocol.commonData.name, QStringLiteral("Still editing"));
}

void TestRecovery::failedWriteKeepsTheEdit_data()
{
    QTest::addColumn<QString>("command");
    // Files stop at 512 bytes; a profile's record is larger.
    QTest::newRow("full disk") << "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"";
    // Read-only even for root, as tests in CI run: a mount of the folder of its own.
    QTest::newRow("read-only data folder")
        << "mkdir -p \"$RECOVERY\" && mount --bind \"$RECOVERY\" \"$RECOVERY\""
           " && mount -o remount,ro,bind \"$RECOVERY\" && exec \"$0\" \"$@\"";
}

void TestRecovery::failedWriteKeepsTheEdit()
{
#ifndef Q_OS_UNIX
    QSKIP("a size limit and a mount of its own are POSIX means");
#else
    QFETCH(QString, command);
    const bool mounted = command.contains(QLatin1String("mount"));
    if (mounted
        && QProcess::execute(QStringLiteral("unshare"),
                             {QStringLiteral("--mount"), QStringLiteral("true")})
               != 0)
        QSKIP("no mount namespace of its own for a read-only folder");
    const QString path = ProfilePath(QStringLiteral("cannotwrite.zepdx3"));
    QVERIFY(WriteProfile(path, 0));
    // A fresh process rather than a fork: the window's jobs need the pool threads that a fork
    // leaves behind.
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CannotWriteVariable), path);
    environment.insert(QStringLiteral("RECOVERY"), Platform::recoveryFolder());
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    QStringList shell = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), command,
                         QCoreApplication::applicationFilePath(),
                         QStringLiteral("childThatCannotWrite")};
    if (mounted)
        shell.prepend(QStringLiteral("--mount"));
    copy.start(mounted ? QStringLiteral("unshare") : shell.takeFirst(), shell);
    QVERIFY(copy.waitForFinished(LongWaitMs * 2));
    const QString output = QString::fromLocal8Bit(copy.readAll());
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Cannot keep a recovery copy")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("PASS   : TestRecovery::childThatCannotWrite()")),
             qPrintable(output));
    QVERIFY(RecoveryFiles().isEmpty());
#endif
}

void TestRecovery::titleShowsUnsavedExactlyWhenCloseAsks()
{
    WindowMain window(TestStore());
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    QCOMPARE(ShownTitle(window), Unmarked);
    LoadOwnProfile(window, ProfilePath(QStringLiteral("title.zepdx3")));
    QVERIFY(Activate(window));
    auto *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
    auto *redo = window.findChild<QAction *>(QStringLiteral("actionRedo"));
    auto *list = Child<QWidget>(Editor(window), "twdDataList");

    // Each step, and whether the close question asks after it.
    const QVector<QPair<std::function<void()>, bool>> steps = {
        {[] {}, false},
        {[&] { TypeInto(window, "ledName", QStringLiteral("Typed")); }, true},
        {[&] { list->setFocus(); }, true},
        {[&] { undo->trigger(); }, false},
        {[&] { redo->trigger(); }, true},
        {[&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }, false},
    };
    for (int step = 0; step < steps.size(); ++step) {
        steps.at(step).first();
        const bool unsaved = steps.at(step).second;
        QCOMPARE(ShownTitle(window), unsaved ? Marked : Unmarked);
        // The close question, cancelled: asked exactly when marked. The answer waits no
        // longer than the step.
        QObject answering;
        bool asked = false;
        const auto question = [&window]() -> DialogQuestion * {
            WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
            auto *dialog = overlay ? qobject_cast<DialogQuestion *>(overlay->Content()) : nullptr;
            return dialog && !dialog->IsFinished() && !overlay->IsAnimating() ? dialog : nullptr;
        };
        When(
            &answering, [&question] { return question() != nullptr; },
            [&] {
                asked = true;
                QTest::mouseClick(Child<QPushButton>(question(), "btnNeutral"), Qt::LeftButton);
            });
        QCloseEvent event;
        QCoreApplication::sendEvent(&window, &event);
        QCOMPARE(asked, unsaved);
        QCOMPARE(event.isAccepted(), !unsaved);
        QCOMPARE(ShownTitle(window), unsaved ? Marked : Unmarked);
    }
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
