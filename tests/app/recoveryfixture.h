#pragma once

#include <cstdio>

#include "windowmainfixture.h"

#include "app/recoveryflow.h"
#include "app/recoverystore.h"
#include "dialogs/recoverychoice.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "platform/recoveryfolder.h"
#include "support/programlog.h"
#include "ui/overlaycomponent.h"

// What the recovery tests share: the recovery folder's files, the copy of the test program that
// a test starts (with unsaved edits, or one that cannot write, or one that is asked at its
// start) and ends as the system would, and a private X server to lose.

inline const char *const ChildProfileVariable = "DALMIX_RECOVERY_CHILD_PROFILE";
inline const QString ReadyLine = QStringLiteral("Recovery copy ready in ");
inline const QString ChildName = QStringLiteral("Typed by the killed copy");
inline constexpr int ChildLength = 40;
inline constexpr int KeptMs = 20000;

inline const QString Unmarked = QStringLiteral("TELVA Dalmix 3");
inline const QString Marked = QStringLiteral("TELVA Dalmix 3*");

inline QStringList RecoveryFiles()
{
    return QDir(Platform::recoveryFolder())
        .entryList({QLatin1Char('*') + RecoveryStore::FileSuffix}, QDir::Files);
}

inline QStringList RefusedFiles()
{
    return QDir(Platform::recoveryFolder())
        .entryList({QLatin1Char('*') + RecoveryStore::RefusedSuffix}, QDir::Files);
}

// The record of a recovery file, empty when it does not read.
inline RecoveryRecord ReadRecord(const QString &path)
{
    RecoveryRecord record;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        RecoveryRecord::FromBytes(file.readAll(), record, nullptr);
    return record;
}

// A record kept at time of a profile named name, from file (none when empty) and based on the
// built-in profile base (none when empty).
inline RecoveryRecord KeptRecord(const QString &name, const QString &file, const QString &base,
                                 const QDateTime &time)
{
    Protocol profile(0, false);
    profile.commonData.name = name;
    RecoveryRecord record = RecoveryRecord::FromProfile(profile, time);
    record.sourceFile = file;
    record.baseProfile = base;
    return record;
}

// A recovery file that no running copy holds, as a copy that crashed leaves it.
inline bool WriteOrphan(const QString &name, const RecoveryRecord &record)
{
    if (!QDir().mkpath(Platform::recoveryFolder()))
        return false;
    QFile file(QDir(Platform::recoveryFolder()).filePath(name + RecoveryStore::FileSuffix));
    return file.open(QIODevice::WriteOnly) && file.write(record.ToBytes()) > 0;
}

// Answers the next question shown over the recovery list (its Discard all), once it has faded
// in.
inline void AnswerOverList(RecoveryChoice *choice, std::function<void(DialogQuestion *)> answer)
{
    auto *timer = new QTimer(choice);
    QObject::connect(timer, &QTimer::timeout, choice, [choice, timer, answer] {
        const OverlayComponent *host = OverlayComponent::FindHost(choice);
        WidgetOverlay *overlay = host ? host->Overlay() : nullptr;
        auto *question = overlay ? qobject_cast<DialogQuestion *>(overlay->Content()) : nullptr;
        if (!question || question->IsFinished() || overlay->IsAnimating())
            return;
        timer->stop();
        timer->deleteLater();
        answer(question);
    });
    timer->start(1);
}

// What the title bar, the window system's title (which the taskbar shows) and the modified mark
// say.
inline QString ShownTitle(WindowMain &window)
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
inline void TypeInto(WindowMain &window, const char *field, const QString &text)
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
inline Protocol EditedProfile(const QString &path)
{
    Protocol profile(DeviceType::Unset, false);
    profile.Load(path, nullptr);
    profile.SetValue(ChildLength, FieldLength);
    profile.SetValue(ChildName, FieldName);
    return profile;
}

// A copy of this test program that runs one of its test functions, with extra in its
// environment, through wrapper (a program and its arguments before the test program's path)
// when one is given; what it prints is gathered.
class ChildCopy
{
public:
    ChildCopy(const QString &function, const QProcessEnvironment &extra,
              QStringList wrapper = QStringList())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString &name : extra.keys())
            environment.insert(name, extra.value(name));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, &m_process,
                         [this] { m_output += QString::fromLocal8Bit(m_process.readAll()); });
        QStringList arguments = wrapper;
        arguments << QCoreApplication::applicationFilePath() << function;
        m_process.start(arguments.takeFirst(), arguments);
    }
    ~ChildCopy() { End(); }

    // True once it printed a line with prefix and still runs.
    bool WaitForLine(const QString &prefix)
    {
        const auto printed = [this, &prefix] { return !LineAfter(m_output, prefix).isNull(); };
        const bool ended =
            QTest::qWaitFor([&] { return printed() || m_process.state() == QProcess::NotRunning; },
                            LongWaitMs * 2);
        return ended && printed() && m_process.state() == QProcess::Running;
    }
    QString LineOf(const QString &prefix) const { return LineAfter(m_output, prefix); }
    // Ends it as the system ends a program it kills: SIGKILL, TerminateProcess on Windows.
    void End()
    {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
        m_process.waitForFinished(LongWaitMs);
    }
    bool WaitForEnd()
    {
        const bool ended = m_process.waitForFinished(LongWaitMs * 2);
        m_output += QString::fromLocal8Bit(m_process.readAll());
        return ended;
    }
    // Ended by itself with its test function passed.
    bool Passed(const QString &testFunction) const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0
               && m_output.contains(QStringLiteral("PASS   : ") + testFunction);
    }
    qint64 ProcessId() const { return m_process.processId(); }
    const QString &Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

// A copy of this program with unsaved edits of the profile at path, its recovery copy written.
class EditingCopy : public ChildCopy
{
public:
    explicit EditingCopy(const QString &path, QProcessEnvironment extra = QProcessEnvironment())
        : ChildCopy(QStringLiteral("childKeepsUnsavedEdits"), WithProfile(std::move(extra), path))
    {}

    // True once its recovery copy is written and it still runs.
    bool WaitUntilKept() { return WaitForLine(ReadyLine); }
    QString RecoveryFile() const { return LineOf(ReadyLine); }

private:
    static QProcessEnvironment WithProfile(QProcessEnvironment extra, const QString &path)
    {
        extra.insert(QString::fromLatin1(ChildProfileVariable), path);
        return extra;
    }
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

// The window steps of the recovery tests, and the body of the copy with unsaved edits.
class RecoveryFixture : protected WindowMainFixture
{
protected:
    // In init(): no settings and no recovery files left by the test before; the copies that a
    // test started keep theirs.
    static bool IsChildCopy() { return qEnvironmentVariableIsSet(ChildProfileVariable); }
    void CleanStart()
    {
        if (IsChildCopy() || qEnvironmentVariableIsSet("DALMIX_RECOVERY_CHILD"))
            return;
        OpenSettings()->clear();
        QDir(Platform::recoveryFolder()).removeRecursively();
    }

    // A window started as the program starts: the recovery question first.
    void StartWindow(WindowMain &window)
    {
        window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
        window.show();
        window.OfferRecoveryLater();
    }

    // StartWindow, a question that comes noted in asked and answered Later.
    void StartNotingQuestion(WindowMain &window, bool &asked)
    {
        AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
            asked = true;
            question->Neutral();
        });
        StartWindow(window);
    }

    // The copy's window with the profile of the file that the test named.
    void ShowProfileFile(WindowMain &window, const QString &path)
    {
        window.show();
        QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
    }

    // A copy that ends without a clean close leaves its unsaved edit (its destruction keeps
    // it): the profile of a file named name, renamed to changed.
    void LeaveChangesBehind(const QString &name, const QString &changed)
    {
        WindowMain window(TestStore());
        window.show();
        LoadOwnProfile(window, ProfilePath(name));
        ChangeName(window, changed);
    }

    // The test function of the copy with unsaved edits: types two edits into the profile that
    // the test named, tells where its recovery copy is, and waits to be ended.
    void RunEditingCopy()
    {
        const QString path = qEnvironmentVariable(ChildProfileVariable);
        if (path.isEmpty())
            QSKIP("the copy with unsaved edits that the other tests start and end");
        WindowMain window(TestStore());
        ShowProfileFile(window, path);
        // A private X server has no window manager to give the window the focus: the keys
        // still go to the window taken as the active one.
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
};
