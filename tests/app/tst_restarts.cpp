#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/windowplacement.h"
#include "support/storedsettings.h"
#include "windowmainfixture.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include "support/xsession.h"
#endif

namespace {
constexpr int StartWaitMs = 60000;
constexpr int Starts = 10;
// A start has ended its placement when its window has kept its rectangle for this long; the
// window's own reaction to its first monitor comes 50 ms after it is shown.
constexpr int SettledMs = 1000;
constexpr int PollMs = 100;

// The program's window as the system sees it, frame included, and the work area of its screen,
// both in the screen's own pixels.
struct Placement
{
    QRect window;
    QRect workArea;
};

#ifdef Q_OS_WIN
struct Search
{
    DWORD pid;
    HWND hwnd;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != search->pid || !IsWindowVisible(hwnd) || GetWindow(hwnd, GW_OWNER))
        return TRUE;
    search->hwnd = hwnd;
    return FALSE;
}

HWND WindowOf(const QProcess &program)
{
    Search search{static_cast<DWORD>(program.processId()), nullptr};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&search));
    return search.hwnd;
}

bool PlacementOf(const QProcess &program, Placement &placement)
{
    const HWND hwnd = WindowOf(program);
    if (!hwnd)
        return false;
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    placement.window = QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    const RECT &work = monitor.rcWork;
    placement.workArea =
        QRect(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1));
    return true;
}

// The scale that a program started from now on takes: Windows' own setting.
void SetSystemDpi(int dpi)
{
    const DWORD value = DWORD(dpi);
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &value,
                    sizeof value);
}

// The window's close button as the system delivers it.
void Close(QProcess &program)
{
    if (const HWND hwnd = WindowOf(program))
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
}

// A user who drags the window to size: the system's frame resize, by the program's window
// procedure.
void MoveWindow(QProcess &program, const QRect &rect)
{
    if (const HWND hwnd = WindowOf(program)) {
        ShowWindow(hwnd, SW_RESTORE);
        SetWindowPos(hwnd, nullptr, rect.x(), rect.y(), rect.width(), rect.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
#else
QString Xdo(const QStringList &arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished();
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput());
}

// The window manager's frame around the window, read from its extents.
QMargins FrameExtents(const QString &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", window, "_NET_FRAME_EXTENTS"});
    xprop.waitForFinished();
    const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QStringList values = line.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (values.size() != 4)
        return QMargins();
    return QMargins(values.at(0).toInt(), values.at(2).toInt(), values.at(1).toInt(),
                    values.at(3).toInt());
}

bool PlacementOf(const QProcess &program, Placement &placement)
{
    const QString window =
        Xdo({"search", "--onlyvisible", "--pid", QString::number(program.processId())})
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    if (window.isEmpty())
        return false;
    QMap<QString, int> values;
    const QStringList lines = Xdo({"getwindowgeometry", "--shell", window}).split('\n');
    for (const QString &line : lines)
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section('=', 1).toInt());
    placement.window =
        QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"))
            .marginsAdded(FrameExtents(window));
    placement.workArea = QRect();
    return true;
}

void Close(QProcess &program)
{
    // The program ends orderly on the signal, as it does when the session asks it to.
    program.terminate();
}
#endif

// Waits until the program's window has kept its place for a while.
bool Settled(const QProcess &program, Placement &placement)
{
    QElapsedTimer since;
    Placement last;
    const bool settled = QTest::qWaitFor(
        [&] {
            Placement now;
            if (!PlacementOf(program, now))
                return false;
            if (now.window != last.window || !since.isValid()) {
                last = now;
                since.start();
            }
            return since.elapsed() >= SettledMs;
        },
        StartWaitMs);
    placement = last;
    return settled;
}

// The normal geometry that the program stored for the page under key.
QRect StoredNormal(const QString &key)
{
    return WindowPlacement::StoredNormalGeometry(StoredValue(*OpenSettings(), key).toByteArray());
}
} // namespace

// The program started and closed again and again, as its user does, on the system's own
// platform under a window manager: what it stored comes back as it was, and its window stays
// inside the work area of its screen, at every scale.
class TestRestarts : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { OpenSettings()->clear(); }
    void placementIsKept_data();
    void placementIsKept();
#ifdef Q_OS_WIN
    void windowFitsTheWorkArea_data();
    void windowFitsTheWorkArea();
#endif

private:
    // Starts the program, waits for its window to settle, and closes it.
    bool Run(const QStringList &arguments, Placement &placement, const QRect &moveTo = QRect());
};

void TestRestarts::initTestCase()
{
    InitFixture();
    QVERIFY(WriteProfile(ProfilePath(QStringLiteral("restarts.zepdx3")), 0));
}

bool TestRestarts::Run(const QStringList &arguments, Placement &placement, const QRect &moveTo)
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QDir::toNativeSeparators(QStringLiteral(DALMIX_PROGRAM)), arguments);
    if (!program.waitForStarted(StartWaitMs) || !Settled(program, placement))
        return false;
#ifdef Q_OS_WIN
    if (moveTo.isValid()) {
        MoveWindow(program, moveTo);
        if (!Settled(program, placement))
            return false;
    }
#else
    Q_UNUSED(moveTo)
#endif
    Close(program);
    return program.waitForFinished(StartWaitMs) && program.exitStatus() == QProcess::NormalExit;
}

void TestRestarts::placementIsKept_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::addColumn<int>("dpi");

    QTest::newRow("welcome page") << false << 96;
#ifdef Q_OS_WIN
    // Each start of the program takes seconds under wine: the editor page at the larger scale.
    QTest::newRow("editor page at 144 dpi") << true << 144;
#else
    QTest::newRow("editor page") << true << 96;
#endif
}

void TestRestarts::placementIsKept()
{
    QFETCH(bool, editorPage);
    QFETCH(int, dpi);
#ifdef Q_OS_WIN
    SetSystemDpi(dpi);
#else
    Q_UNUSED(dpi)
#endif
    QStringList arguments;
    const QString key = editorPage ? SettingsKey::WindowMainGeometry
                                   : SettingsKey::WelcomePageGeometry;
    if (editorPage) {
        // A normal editor window, as one that the user left so.
        QWidget stored;
        stored.setGeometry(120, 90, 700, 460);
        SetSettingsValue(*OpenSettings(), key, stored.saveGeometry());
        arguments << QDir::toNativeSeparators(ProfilePath(QStringLiteral("restarts.zepdx3")));
    }
    Placement first;
    QVERIFY(Run(arguments, first));
    const QRect stored = StoredNormal(key);
    const QByteArray splitter =
        StoredValue(*OpenSettings(), SettingsKey::MarkerEditSplitterState).toByteArray();
    for (int start = 2; start <= Starts; ++start) {
        Placement again;
        QVERIFY(Run(arguments, again));
        QCOMPARE(again.window, first.window);
        QCOMPARE(StoredNormal(key), stored);
        QCOMPARE(StoredValue(*OpenSettings(), SettingsKey::MarkerEditSplitterState).toByteArray(),
                 splitter);
    }
}

#ifdef Q_OS_WIN
void TestRestarts::windowFitsTheWorkArea_data()
{
    QTest::addColumn<QRect>("storedAt96");

    QTest::newRow("first start") << QRect();
    QTest::newRow("stored by a 96 dpi session filling the screen") << QRect(0, 0, 1280, 780);
}

void TestRestarts::windowFitsTheWorkArea()
{
    QFETCH(QRect, storedAt96);
    Placement placement;
    if (storedAt96.isValid()) {
        SetSystemDpi(96);
        QVERIFY(Run({}, placement, storedAt96));
        QCOMPARE(placement.window, storedAt96);
    }
    SetSystemDpi(144);
    QVERIFY(Run({}, placement));
    QVERIFY2(placement.workArea.contains(placement.window),
             qPrintable(QStringLiteral("window %1,%2 %3x%4 in the work area %5x%6")
                            .arg(placement.window.x())
                            .arg(placement.window.y())
                            .arg(placement.window.width())
                            .arg(placement.window.height())
                            .arg(placement.workArea.width())
                            .arg(placement.workArea.height())));
}
#endif

#ifdef Q_OS_WIN
QTEST_MAIN(TestRestarts)
#else
int main(int argc, char *argv[])
{
    if (!XSession::IsInside())
        return XSession::Start(argc, argv, QStringLiteral("1280x800x24"));
    QApplication application(argc, argv);
    TestRestarts test;
    return QTest::qExec(&test, argc, argv);
}
#endif

#include "tst_restarts.moc"
