#include <algorithm>
#include <functional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMutex>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "app/windowmain.h"
#include "communication/recentconnections.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialognewprotocol.h"
#include "dialogs/dialogpreferences.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "editor/widgetmarkeredit.h"
#include "support/openerrecorder.h"
#include "support/windowmainhelpers.h"
#include "ui/menupopup.h"
#include "ui/settings.h"
#include "ui/thememanager.h"
#include "ui/toast.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include "ui/widgetoverlay.h"
#include "ui/widgetprotocolframe.h"
#include "ui/widgettoaster.h"

namespace {

// The editor page's shortcuts: those with Ctrl (F10 and Alt open the title-bar menus).
QList<QShortcut *> DocumentShortcuts(const QWidget &window)
{
    QList<QShortcut *> shortcuts = window.findChildren<QShortcut *>();
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(),
                                   [](const QShortcut *shortcut) {
                                       return !(shortcut->key()[0] & Qt::ControlModifier);
                                   }),
                    shortcuts.end());
    return shortcuts;
}

constexpr int LongWaitMs = 30000;

QList<QUrl> Urls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

// Straight to the window: through the application, drag events also move the drag
// manager's target, which outlives the windows of a test.
void Deliver(WindowMain &window, QEvent *event)
{
    static_cast<QObject &>(window).event(event);
}

void Drop(WindowMain &window, const QStringList &paths)
{
    QMimeData data;
    data.setUrls(Urls(paths));
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(window, &drop);
}

QStringList ToastTexts(WindowMain &window)
{
    QStringList texts;
    for (const Toast *toast : window.Toaster()->Toasts())
        texts.append(toast->Text());
    return texts;
}

int Page(WindowMain &window)
{
    return Child<QStackedWidget>(&window, "swdMain")->currentIndex();
}

QString LastToast(WindowMain &window)
{
    if (!window.Toaster() || window.Toaster()->Toasts().isEmpty())
        return QString();
    return window.Toaster()->Toasts().last()->Text();
}

bool WriteProfile(const QString &path, int deviceClass, bool trafficLights = false)
{
    return Protocol(deviceClass, trafficLights).Save(path, nullptr);
}

// Answers the next dialog of type T that the window's overlay shows, once it has faded in.
template<typename T>
void AnswerNext(WindowMain *window, std::function<void(T *)> answer)
{
    auto *timer = new QTimer(window);
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, answer] {
        WidgetOverlay *overlay = window->GetOverlayComponent()->Overlay();
        auto *dialog = overlay ? qobject_cast<T *>(overlay->Content()) : nullptr;
        if (!dialog || dialog->IsFinished() || overlay->IsAnimating())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start(1);
}

// Answers the next application-modal dialog of type T (the file dialogs) once it is shown.
template<typename T>
void AnswerModal(QObject *context, std::function<void(T *)> answer)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, answer] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start(1);
}

// The display on 127.0.0.1, on a port the send dialog accepts (1 to 9999); it acknowledges
// each frame with 0xAA 0xAA. It runs on its own thread, as a real display is another machine:
// the GUI thread may wait for the pool that the transport occupies.
class LocalDisplay
{
public:
    LocalDisplay()
    {
        m_thread.start();
        m_server = new QTcpServer;
        m_server->moveToThread(&m_thread);
        Run([this] {
            for (quint16 port = 9999; port > 1024 && !m_server->isListening(); --port)
                m_server->listen(QHostAddress::LocalHost, port);
            m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                QTcpSocket *socket = m_server->nextPendingConnection();
                const int connection = AddConnection();
                // One acknowledgement per frame: the frame ends with 0x17.
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket, connection] {
                                     const QByteArray bytes = socket->readAll();
                                     Record(connection, bytes);
                                     if (bytes.endsWith('\x17'))
                                         socket->write(QByteArray::fromHex("AAAA"));
                                 });
            });
        });
    }
    ~LocalDisplay()
    {
        Run([this] { delete m_server; });
        m_thread.quit();
        m_thread.wait();
    }
    quint16 Port() const { return m_port; }
    // What each connection received, in the order the connections came.
    QList<QByteArray> Received() const
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }
    void Close()
    {
        Run([this] { m_server->close(); });
    }

private:
    void Run(const std::function<void()> &step)
    {
        QMetaObject::invokeMethod(m_server, step, Qt::BlockingQueuedConnection);
    }

    int AddConnection()
    {
        QMutexLocker lock(&m_mutex);
        m_received.append(QByteArray());
        return m_received.size() - 1;
    }
    void Record(int connection, const QByteArray &bytes)
    {
        QMutexLocker lock(&m_mutex);
        m_received[connection] += bytes;
    }

    QThread m_thread;
    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<QByteArray> m_received;
};

// The window shown and active, as after the user has clicked into it (the main page shows
// itself a moment after the load).
bool Activate(QWidget &window)
{
    if (!QTest::qWaitFor([&window] { return window.isVisible(); }))
        return false;
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Types name into the real save dialog's name field and presses Return.
void TypeIntoFileDialog(QFileDialog *dialog, const QString &name)
{
    auto *edit = Child<QLineEdit>(dialog, "fileNameEdit");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Sends the editor's profile through its Send button to the display on port and waits until
// the display has the whole frame; answer runs inside the send dialog first.
QByteArray SendByButton(WindowMain &window, LocalDisplay &display,
                        const std::function<void()> &answer = {})
{
    window.SetConnectionListers(NoConnectionLists());
    const int before = display.Received().size();
    const QList<Toast *> toasts = window.Toaster()->Toasts();
    const quint16 port = display.Port();
    AnswerNext<DialogSendProtocol>(&window, [port, answer](DialogSendProtocol *dialog) {
        if (answer)
            answer();
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        Child<QSpinBox>(dialog, "sbxPort")->setValue(port);
        dialog->Positive();
    });
    QTest::mouseClick(Child<QToolButton>(Editor(window), "btnSend"), Qt::LeftButton);
    // The send's own toast tells that the display has answered.
    const auto ended = [&] {
        for (Toast *toast : window.Toaster()->Toasts()) {
            if (!toasts.contains(toast) && toast->Text().startsWith(QLatin1String("Sending")))
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(ended, LongWaitMs) || display.Received().size() != before + 1)
        return QByteArray();
    return display.Received().constLast();
}

// Counts the resize events of the widgets it watches.
class ResizeCounter : public QObject
{
public:
    int resizes = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestWindowMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startsOnWelcomePage();
    void windowIconIsTheInstalledOne();
    void commandLineFile();
    void loadFailures_data();
    void loadFailures();
    void namedPipeFailsToLoadAtOnce();
    void deviceTypeQuestion_data();
    void deviceTypeQuestion();
    void saveRoundTrip();
    void saveFailure();
    void unsavedChanges_data();
    void unsavedChanges();
    void closeCancelledKeepsWindow();
    void sendFlow_data();
    void sendFlow();
    void sendWithErrors();
    void frameFeed();
    void welcomeToMainPage();
    void welcomeBuiltInProfile_data();
    void welcomeBuiltInProfile();
    void welcomeCancelCloses();
    void help_data();
    void help();
    void dragEnter_data();
    void dragEnter();
    void dropLoadsFirstThatLoads();
    void dropTakesNamesEndingInTheSuffix_data();
    void dropTakesNamesEndingInTheSuffix();
    void documentCommandsWaitForTheQuestion();
    void applicationState_data();
    void applicationState();
    void theme_data();
    void theme();
    void maximizeToggles();
    void preferences_data();
    void preferences();
    void newProfileDialog_data();
    void newProfileDialog();
    void editMenuStates();
    void welcomeGeometry_data();
    void welcomeGeometry();
    void mainPageGeometry_data();
    void mainPageGeometry();
    void sendDialogRefused_data();
    void sendDialogRefused();
    void saveAsDialog_data();
    void saveAsDialog();
    void loadFromNewProfileDialog_data();
    void loadFromNewProfileDialog();
    void frameClickSelectsPart_data();
    void frameClickSelectsPart();
    void typedTextIsUnsavedWork_data();
    void typedTextIsUnsavedWork();
    void questionCloseButtonKeepsWork();
    void saveAsAddsSuffix_data();
    void saveAsAddsSuffix();
    void saveAsKeepsProposedDottedName();
    void builtInProfileKeepsDisplayModel();
    void sendKeepsValidatedCopy();
    void welcomeDisplaySettingsHoldsDrops();
    void helpWarnsWhenNothingOpens_data();
    void helpWarnsWhenNothingOpens();
    void storedAtTopEdge_data();
    void storedAtTopEdge();
    void closingUnchangedWritesNoSettings_data();
    void closingUnchangedWritesNoSettings();
    void backdropRepaintsWhenDialogGrows();
    void pageSwitchRefillsFrameOnce();
    void secondStartWritesNoSetting();

private:
    QString ProfilePath(const QString &name) const { return m_dir.filePath(name); }
    // A window on the editor page with an own profile loaded from a file.
    void LoadOwnProfile(WindowMain &window, const QString &path);
    // A window on the editor page with a new own profile from the welcome page (no own file).
    void CreateOwnProfile(WindowMain &window);
    void ChangeName(WindowMain &window, const QString &name);

    QTemporaryDir m_dir;
};

void TestWindowMain::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(model_protocols);
    qRegisterMetaType<WidgetOverlayContent::DialogState>();
    QVERIFY(m_dir.isValid());
}

void TestWindowMain::init()
{
    OpenSettings()->clear();
}

void TestWindowMain::LoadOwnProfile(WindowMain &window, const QString &path)
{
    QVERIFY(WriteProfile(path, 0));
    QVERIFY(window.HandleLoadResult(window.LoadProfile(path)));
    QCOMPARE(Page(window), 1);
}

void TestWindowMain::CreateOwnProfile(WindowMain &window)
{
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QToolButton>(welcome, "btnCreate")->click();
    Child<QTableWidget>(welcome, "twdDevices")->selectRow(0);
    Child<QPushButton>(welcome, "btnAccept")->click();
    QCOMPARE(Page(window), 1);
    QVERIFY(Editor(window)->protocol.filePath.isEmpty());
}

void TestWindowMain::ChangeName(WindowMain &window, const QString &name)
{
    Editor(window)->ChangeData(name, FieldName, MarkerNone, 0);
    QVERIFY(Editor(window)->CanUndo());
}

void TestWindowMain::startsOnWelcomePage()
{
    WindowMain window;
    QCOMPARE(Page(window), 0);
    QVERIFY(Child<QToolButton>(&window, "btnFile")->isHidden());
    QVERIFY(Child<QToolButton>(&window, "btnEdit")->isHidden());
    QVERIFY(!Child<QToolButton>(&window, "btnTheme")->isHidden());
    QCOMPARE(window.windowTitle(), QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(Child<QLabel>(&window, "lblTitle")->text(), QStringLiteral("TELVA Dalmix 3"));
    QCOMPARE(Child<QToolButton>(&window, "btnLanguage")->text(), QStringLiteral("Language"));
    QCOMPARE(window.minimumSize(), QSize(800, 500));
    QVERIFY(window.GetOverlayComponent()->Overlay());
    QVERIFY(window.Toaster());
    QCOMPARE(window.Toaster()->MaxToasts(), 5);
    QCOMPARE(window.Toaster()->TopOffset(), 28);
    QVERIFY(!Editor(window)->CanUndo());
    // Ctrl+S, Ctrl+O and Ctrl+N do nothing on the welcome page.
    QVERIFY(DocumentShortcuts(window).isEmpty());
}

void TestWindowMain::windowIconIsTheInstalledOne()
{
    WindowMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What the window system is given, at every size the desktop's icon theme has.
    const QIcon icon = window.windowHandle()->icon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), QByteArray::number(size));
        const QImage installed(QStringLiteral(DALMIX_TEST_DATA_DIR "/../resources/logos/hicolor/"
                                                                   "%1x%1/apps/dalmix3.png")
                                   .arg(size));
        QVERIFY(!installed.isNull());
        QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // The file dialogs, windows of their own, show it too.
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(256, 256)));
}

void TestWindowMain::commandLineFile()
{
    const QString path = ProfilePath("commandline.zepdx3");
    QVERIFY(WriteProfile(path, 0));
    WindowMain window;
    window.ShowWindow();
    window.OpenFileLater(path);
    QCOMPARE(Page(window), 0); // only once the event loop runs
    QTRY_COMPARE_WITH_TIMEOUT(Page(window), 1, LongWaitMs);
    QCOMPARE(LastToast(window), QStringLiteral("File loaded succesfully."));
    QCOMPARE(Editor(window)->protocol.filePath, path);
    QVERIFY(!Editor(window)->CanUndo());
    QVERIFY(!Child<QWidget>(&window, "wdtProtocolFrame")->isHidden());
    QCOMPARE(LastPath(), m_dir.path());
    QVERIFY(!window.IsBusy());
}

void TestWindowMain::loadFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("missing file") << "missing.zepdx3" << QByteArray();
    QTest::newRow("empty file") << "empty.zepdx3" << QByteArray("");
    QTest::newRow("foreign file") << "foreign.zepdx3" << QByteArray(64, 'x');
    QTest::newRow("truncated header") << "short.zepdx3" << QByteArray("ZEPT-DX-3");
}

void TestWindowMain::loadFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = ProfilePath(name);
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    SetLastPath(QStringLiteral("/somewhere"));
    WindowMain window;
    window.show();
    QVERIFY(!window.HandleLoadResult(window.LoadProfile(path)));
    QCOMPARE(LastToast(window), QStringLiteral("Unable to load file."));
    QCOMPARE(Page(window), 0);
    QCOMPARE(LastPath(), QStringLiteral("/somewhere"));
}

void TestWindowMain::namedPipeFailsToLoadAtOnce()
{
#ifdef Q_OS_UNIX
    // Opening a pipe for reading waits for a writer: the progress overlay would stay, Cancel
    // and close would do nothing, and every later send would wait behind the pool thread.
    const QString path = ProfilePath("pipe.zepdx3");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    bool released = false;
    // A regression fails here instead of hanging: a writer that comes and goes lets it go.
    QTimer release;
    release.setSingleShot(true);
    connect(&release, &QTimer::timeout, this, [&] {
        released = true;
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    });
    release.start(5000);
    WindowMain window;
    window.show();
    QVERIFY(!window.HandleLoadResult(window.LoadProfile(path)));
    QVERIFY(!released);
    QCOMPARE(LastToast(window), QStringLiteral("Unable to load file."));
    QCOMPARE(Page(window), 0);
    QVERIFY(!window.IsBusy());
#else
    QSKIP("needs a named pipe");
#endif
}

void TestWindowMain::deviceTypeQuestion_data()
{
    QTest::addColumn<bool>("select");

    QTest::newRow("Select sets the chosen model") << true;
    QTest::newRow("Escape loads nothing") << false;
}

void TestWindowMain::deviceTypeQuestion()
{
    QFETCH(bool, select);
    const QString path = ProfilePath("nodevice.zepdx3");
    QVERIFY(WriteProfile(path, -1));
    WindowMain window;
    window.show();
    int offered = 0;
    AnswerNext<DialogDevicePick>(&window, [&offered, select](DialogDevicePick *pick) {
        auto *list = Child<QTableWidget>(pick, "twdDevices");
        offered = list->rowCount();
        if (!select) {
            pick->Neutral();
            return;
        }
        list->selectRow(5); // "SB-300TL" once the traffic-light unit is left out
        pick->Positive();
    });
    QCOMPARE(window.HandleLoadResult(window.LoadProfile(path)), select);
    QCOMPARE(offered, 6);
    QCOMPARE(Page(window), select ? 1 : 0);
    if (select) {
        QCOMPARE(Editor(window)->protocol.commonData.deviceType, 1);
        QCOMPARE(Editor(window)->protocol.commonData.trafficLights, true);
    } else {
        QCOMPARE(LastToast(window), QString());
        QCOMPARE(LastPath(), m_dir.path()); // the worker read the file
    }
}

void TestWindowMain::saveRoundTrip()
{
    const QString path = ProfilePath("roundtrip.zepdx3");
    WindowMain window;
    window.show();
    LoadOwnProfile(window, path);
    ChangeName(window, QStringLiteral("Rhewa 83 Plus"));

    // Ctrl+S writes the profile's own file without a dialog.
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionSave_triggered"));
    QVERIFY(!Editor(window)->CanUndo());
    QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
    QVERIFY(!window.IsBusy());

    Protocol reloaded(-1, false);
    QVERIFY(reloaded.Load(path, nullptr));
    QCOMPARE(reloaded.GetValue(FieldName).toString(), QStringLiteral("Rhewa 83 Plus"));
    QCOMPARE(reloaded, [&] {
        Protocol expected = Editor(window)->protocol;
        expected.filePath = path;
        return expected;
    }());
}

void TestWindowMain::saveFailure()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("failing.zepdx3"));
    ChangeName(window, QStringLiteral("Changed"));
    QVERIFY(!window.SaveProfileToFile(ProfilePath("no/such/folder/x.zepdx3")));
    QCOMPARE(LastToast(window), QStringLiteral("Profile saving failed"));
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.filePath, ProfilePath("failing.zepdx3"));
}

void TestWindowMain::unsavedChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("saved");

    QTest::newRow("no changes: no question") << false << -1 << true << false;
    QTest::newRow("save answer saves first") << true << 0 << true << true;
    QTest::newRow("cancel keeps the changes") << true << 1 << false << false;
    QTest::newRow("discard goes on unsaved") << true << 2 << true << false;
}

void TestWindowMain::unsavedChanges()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    QFETCH(bool, saved);
    const QString path = ProfilePath("unsaved.zepdx3");
    WindowMain window;
    window.show();
    LoadOwnProfile(window, path);
    if (changed)
        ChangeName(window, QStringLiteral("Unsaved"));

    QString message;
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = true;
        message = Child<QLabel>(question, "label")->text();
        const std::function<void()> answers[] = {[question] { question->Positive(); },
                                                 [question] { question->Neutral(); },
                                                 [question] { question->Negative(); }};
        answers[answer]();
    });
    QCOMPARE(window.AskSaveChanges(QStringLiteral("Sure?"), QStringLiteral("Save"),
                                   QStringLiteral("Discard")),
             goOn);
    QCOMPARE(asked, changed);
    if (asked)
        QCOMPARE(message, QStringLiteral("Sure?"));
    QCOMPARE(Editor(window)->CanUndo(), changed && !saved);
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(path, nullptr));
    QCOMPARE(onDisk.GetValue(FieldName).toString() == QStringLiteral("Unsaved"), saved);
}

void TestWindowMain::closeCancelledKeepsWindow()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("closing.zepdx3"));
    ChangeName(window, QStringLiteral("Edited"));
    OpenSettings()->clear();
    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) { question->Neutral(); });
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));

    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) { question->Negative(); });
    QVERIFY(window.close());
    QVERIFY(SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));
}

void TestWindowMain::sendFlow_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("toast");

    QTest::newRow("display acknowledges") << true << "Sending finished succesfully.";
    QTest::newRow("display unreachable") << false << "An error occured during sending";
}

void TestWindowMain::sendFlow()
{
    QFETCH(bool, listening);
    QFETCH(QString, toast);
    LocalDisplay display;
    const quint16 port = display.Port();
    QVERIFY(port > 0);
    if (!listening)
        display.Close();

    WindowMain window;
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath("send.zepdx3"));
    AnswerNext<DialogSendProtocol>(&window, [port](DialogSendProtocol *dialog) {
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        Child<QSpinBox>(dialog, "sbxPort")->setValue(port);
        dialog->Positive();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));

    // Remembered before anything is sent.
    const QList<ConnectionData> recent = LoadRecentConnections();
    QVERIFY(!recent.isEmpty());
    QCOMPARE(recent.first().address, QHostAddress(QHostAddress::LocalHost));
    QCOMPARE(recent.first().port, port);
    QCOMPARE(recent.first().comBaudrate, ConnectionData::SendBaudrate);
    QTRY_COMPARE_WITH_TIMEOUT(LastToast(window), toast, LongWaitMs);
}

void TestWindowMain::sendWithErrors()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("errors.zepdx3"));
    Protocol broken = Editor(window)->protocol;
    broken.SetValue(1, FieldLength); // the result bytes no longer fit the frame
    const QSet<QString> errors = broken.Validate();
    QVERIFY(!errors.isEmpty());
    Editor(window)->SetProtocol(broken);
    QFile::remove(RecentConnectionsFilePath());

    QString message;
    AnswerNext<DialogQuestion>(&window, [&message](DialogQuestion *question) {
        message = Child<QLabel>(question, "label")->text();
        question->Positive();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));
    QCOMPARE(message, WindowMain::ErrorsText(errors));
    QVERIFY(message.startsWith(QStringLiteral("Profile contains errors:\n- ")));
    QVERIFY(message.endsWith(QLatin1Char('.')));
    QCOMPARE(message.count(QStringLiteral("\n- ")), errors.size());
    QCOMPARE(message.count(QStringLiteral(",\n- ")), errors.size() - 1);
    QVERIFY(LoadRecentConnections().isEmpty());
}

void TestWindowMain::frameFeed()
{
    WindowMain window;
    window.resize(1200, 900);
    window.show();
    LoadOwnProfile(window, ProfilePath("feed.zepdx3"));
    auto *frame = Child<WidgetProtocolFrame>(&window, "wdProtocolFrame");
    QSignalSpy nodes(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);
    Editor(window)->RefreshProtocolFrame();
    QCOMPARE(nodes.count(), 1);
    const auto published = nodes.first().first().value<QVector<FrameNode>>();
    QCOMPARE(frame->Nodes().size(), published.size());

    QVERIFY(QMetaObject::invokeMethod(&window, "onUpdateProtocolFrame",
                                      Q_ARG(QVector<FrameNode>, QVector<FrameNode>())));
    QVERIFY(frame->Nodes().isEmpty());

    emit frame->HeightChanged(100);
    QCOMPARE(Child<QSplitter>(&window, "splitterTop")->sizes().first(), 116);
}

void TestWindowMain::welcomeToMainPage()
{
    {
        WindowMain window;
        window.show();
        auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
        Child<QToolButton>(welcome, "btnCreate")->click();
        Child<QTableWidget>(welcome, "twdDevices")->selectRow(2); // "LD-2 LARGE"
        Child<QPushButton>(welcome, "btnAccept")->click();
        QCOMPARE(Page(window), 1);
        QCOMPARE(Editor(window)->protocol.commonData.deviceType, 0);
        QVERIFY(!Editor(window)->CanUndo());
        QVERIFY(!Child<QToolButton>(&window, "btnFile")->isHidden());
        QCOMPARE(LastToast(window), QString());

        const auto shortcuts = DocumentShortcuts(window);
        QCOMPARE(shortcuts.size(), 5);
        for (const QShortcut *shortcut : shortcuts)
            QVERIFY(!shortcut->autoRepeat());

        const auto settings = OpenSettings();
        QVERIFY(SettingsContains(*settings, SettingsKey::WelcomePageGeometry));
        QVERIFY(SettingsContains(*settings, SettingsKey::WelcomePageState));
        QVERIFY(!SettingsContains(*settings, SettingsKey::WindowMainGeometry));
    }
    const auto settings = OpenSettings();
    QVERIFY(SettingsContains(*settings, SettingsKey::WindowMainGeometry));
    QVERIFY(SettingsContains(*settings, SettingsKey::WindowMainState));
    QVERIFY(SettingsContains(*settings, SettingsKey::MarkerEditSplitterGeo));
}

void TestWindowMain::welcomeBuiltInProfile_data()
{
    QTest::addColumn<bool>("select");
    QTest::newRow("Select opens the editor without the frame view") << true;
    QTest::newRow("Escape keeps the welcome page") << false;
}

void TestWindowMain::welcomeBuiltInProfile()
{
    QFETCH(bool, select);
    WindowMain window;
    window.show();
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QTableWidget>(welcome, "twdProtocolList")->selectRow(2);
    AnswerNext<DialogDevicePick>(&window, [select](DialogDevicePick *pick) {
        if (!select) {
            pick->Neutral();
            return;
        }
        Child<QTableWidget>(pick, "twdDevices")->selectRow(4); // "SB-300"
        pick->Positive();
    });
    Child<QPushButton>(welcome, "btnAccept")->click();
    QCOMPARE(Page(window), select ? 1 : 0);
    if (!select)
        return;
    QVERIFY(!Editor(window)->protocol.ownProtocol);
    QCOMPARE(Editor(window)->protocol.commonData.deviceType, 1);
    QVERIFY(Child<QWidget>(&window, "wdtProtocolFrame")->isHidden());
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMain::welcomeCancelCloses()
{
    WindowMain window;
    window.show();
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    Child<QPushButton>(welcome, "btnCancel")->click();
    QVERIFY(!window.isVisible());
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));
}

class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void Open(const QUrl &url) { urls.append(url); }
};

void TestWindowMain::help_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QStringList>("tried");

    const QStringList manuals{"Dalmix 3 EN.pdf", "Dalmix3 EN.pdf"};
    QTest::newRow("no manual: the web page") << QStringList() << true << QStringList{"web"};
    QTest::newRow("manual of the language") << manuals << true << QStringList{"Dalmix 3 EN.pdf"};
    QTest::newRow("only the fallback manual")
        << QStringList{"Dalmix3 EN.pdf"} << true << QStringList{"Dalmix3 EN.pdf"};
    QTest::newRow("viewer fails: the next, then the web page")
        << manuals << false << (manuals + QStringList{"web"});
}

void TestWindowMain::help()
{
    QFETCH(QStringList, present);
    QFETCH(bool, opens);
    QFETCH(QStringList, tried);
    const QString manuals = QCoreApplication::applicationDirPath() + QStringLiteral("/manuals");
    QDir(manuals).removeRecursively();
    QVERIFY(QDir().mkpath(manuals));
    for (const QString &name : present) {
        QFile file(manuals + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    OpenerRecorder opener(opens);
    // Where the system has no opener program for web addresses, the desktop's handler has them.
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");

    WindowMain window;
    window.show();
    QVERIFY(Activate(window));
    QTest::mouseClick(Child<QToolButton>(&window, "btnHelp"), Qt::LeftButton);
    const QString warning = QStringLiteral("Neither the manual nor the web page could be opened.");
#ifdef Q_OS_WIN
    // After the manuals the web page goes to the desktop's handler, which opens it.
    if (!opens)
        QTRY_COMPARE(recorder.urls.size(), 1);
    QVERIFY(LastToast(window) != warning);
#else
    if (!opens)
        QTRY_COMPARE(LastToast(window), warning);
#endif
    QTest::qWait(0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDir(manuals).removeRecursively();

    QStringList seen;
    for (const OpenerRecorder::Call &call : qAsConst(opener.calls)) {
#ifdef Q_OS_WIN
        QCOMPARE(call.program, QStringLiteral("explorer.exe"));
        QCOMPARE(call.arguments.size(), 1);
        QVERIFY(call.arguments.first().startsWith(QStringLiteral("/open,")));
        const QString path = QDir::fromNativeSeparators(call.arguments.first().mid(6));
#else
        QCOMPARE(call.program, QStringLiteral("xdg-open"));
        QCOMPARE(call.arguments.size(), 1);
        const QString path = call.arguments.first();
#endif
        if (path.startsWith(QStringLiteral("https://"))) {
            seen.append(QStringLiteral("web"));
            continue;
        }
        QCOMPARE(QFileInfo(path).absolutePath(), manuals);
        seen.append(QFileInfo(path).fileName());
    }
    for (const QUrl &url : qAsConst(recorder.urls)) {
        QCOMPARE(url.scheme(), QStringLiteral("https"));
        seen.append(QStringLiteral("web"));
    }
    QCOMPARE(seen, tried);
#ifndef Q_OS_WIN
    QCOMPARE(LastToast(window) == warning, !opens);
#endif
}

void TestWindowMain::dragEnter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");

    QStringList late;
    for (int i = 0; i < 32; ++i)
        late.append(QStringLiteral("notes%1.txt").arg(i));
    QTest::newRow("a profile file") << QStringList{"a.zepdx3"} << true;
    QTest::newRow("a profile among other files") << QStringList{"a.txt", "b.zepdx3"} << true;
    QTest::newRow("profile only as the 33rd URL") << (late + QStringList{"a.zepdx3"}) << false;
    QTest::newRow("profile as the 32nd URL") << (late.mid(1) + QStringList{"a.zepdx3"}) << true;
    QTest::newRow("suffix in capitals") << QStringList{"a.ZEPDX3"} << false;
    QTest::newRow("further dot before the suffix")
        << QStringList{"Scale 1.5 - profile.zepdx3"} << true;
    QTest::newRow("further suffix after it") << QStringList{"a.zepdx3.bak"} << false;
    QTest::newRow("legacy file") << QStringList{"a.dx2"} << false;
}

void TestWindowMain::dragEnter()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QStringList paths;
    for (const QString &name : names)
        paths.append(ProfilePath(name));
    QMimeData data;
    data.setUrls(Urls(paths));
    WindowMain window;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

void TestWindowMain::dropLoadsFirstThatLoads()
{
    const QString first = ProfilePath("dropfirst.zepdx3");
    const QString second = ProfilePath("dropsecond.zepdx3");
    const QString third = ProfilePath("dropthird.zepdx3");
    QVERIFY(WriteProfile(second, 1));
    QVERIFY(WriteProfile(third, 0));
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("dropbase.zepdx3"));
    ChangeName(window, QStringLiteral("Unsaved")); // a drop asks nothing

    Drop(window, {ProfilePath("dropnotes.txt"), first, second, third});
    QCOMPARE(Editor(window)->protocol.filePath, second);
    QVERIFY(!Editor(window)->CanUndo());
    const QStringList toasts = ToastTexts(window);
    QCOMPARE(toasts.count(QStringLiteral("Unable to load file.")), 1);
    QCOMPARE(toasts.last(), QStringLiteral("File loaded succesfully."));
}

void TestWindowMain::dropTakesNamesEndingInTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("name Save As proposes") << "Scale 1.5 - profile.zepdx3" << true;
    QTest::newRow("version in the name") << "Scale v1.2.zepdx3" << true;
    QTest::newRow("backup of a profile") << "scale.zepdx3.bak" << false;
}

void TestWindowMain::dropTakesNamesEndingInTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, loaded);
    const QString path = ProfilePath(name);
    QVERIFY(WriteProfile(path, 1));
    WindowMain window;
    window.show();
    Drop(window, {path});
    QCOMPARE(Page(window), loaded ? 1 : 0);
    QCOMPARE(Editor(window)->protocol.filePath, loaded ? path : QString());
    QCOMPARE(LastToast(window), loaded ? QStringLiteral("File loaded succesfully.") : QString());
}

void TestWindowMain::documentCommandsWaitForTheQuestion()
{
    const QString dropped = ProfilePath("waiting.zepdx3");
    QVERIFY(WriteProfile(dropped, 0));
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("asking.zepdx3"));
    ChangeName(window, QStringLiteral("Unsaved"));

    bool stillAsked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        // Neither may replace the question that the close is waiting for.
        Drop(window, {dropped});
        QMetaObject::invokeMethod(&window, "on_actionNew_triggered");
        QMetaObject::invokeMethod(&window, "on_actionSave_triggered");
        stillAsked = window.GetOverlayComponent()->Overlay()->Content() == question;
        question->Neutral();
    });
    QVERIFY(!window.close());
    QVERIFY(stillAsked);
    QCOMPARE(Editor(window)->protocol.filePath, ProfilePath("asking.zepdx3"));
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(!window.IsBusy());
}

void TestWindowMain::applicationState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("menuEnabled");

    QTest::newRow("active") << int(Qt::ApplicationActive) << true;
    QTest::newRow("inactive") << int(Qt::ApplicationInactive) << false;
    QTest::newRow("hidden") << int(Qt::ApplicationHidden) << false;
}

void TestWindowMain::applicationState()
{
    QFETCH(int, state);
    QFETCH(bool, menuEnabled);
    WindowMain window;
    QVERIFY(QMetaObject::invokeMethod(&window, "onApplicationStateChanged",
                                      Q_ARG(Qt::ApplicationState,
                                            static_cast<Qt::ApplicationState>(state))));
    QCOMPARE(Child<QWidget>(&window, "wdtTitlebarMenu")->isEnabled(), menuEnabled);
    QCOMPARE(Child<QWidget>(&window, "btnTheme")->isEnabled(), menuEnabled);
    QVERIFY(Child<QWidget>(&window, "btnClose")->isEnabled());
    QVERIFY(Child<QWidget>(&window, "btnMinimize")->isEnabled());
}

void TestWindowMain::theme_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("theme");

    QTest::newRow("dark") << "on_actionThemeDark_triggered" << 0;
    QTest::newRow("light") << "on_actionThemeLight_triggered" << 1;
}

void TestWindowMain::theme()
{
    QFETCH(QString, slot);
    QFETCH(int, theme);
    WindowMain window;
    window.ShowWindow();
    QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
    QCOMPARE(ThemeManager::Instance()->Theme(), theme);
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(theme));
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), theme);

    // The theme in force again: nothing is stored.
    OpenSettings()->clear();
    QVERIFY(QMetaObject::invokeMethod(&window, slot.toLatin1().constData()));
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::Theme));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestWindowMain::maximizeToggles()
{
    WindowMain window;
    window.show();
    QVERIFY(QMetaObject::invokeMethod(&window, "on_btnMaximize_clicked"));
    QVERIFY(window.isMaximized());
    QVERIFY(QMetaObject::invokeMethod(&window, "on_btnMaximize_clicked"));
    QVERIFY(!window.isMaximized());
}

void TestWindowMain::preferences_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted: the editor follows at once") << true;
    QTest::newRow("cancelled: nothing changes") << false;
}

void TestWindowMain::preferences()
{
    QFETCH(bool, accept);
    SetNumberFormat(0);
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("preferences.zepdx3"));
    QSignalSpy refreshed(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);
    AnswerNext<DialogPreferences>(&window, [accept](DialogPreferences *dialog) {
        Child<QComboBox>(dialog, "cbxNumberFormat")->setCurrentIndex(1);
        if (accept)
            dialog->Positive();
        else
            dialog->Negative();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionPreferences_triggered"));
    QCOMPARE(NumberFormat(), accept ? 1 : 0);
    QCOMPARE(refreshed.count(), accept ? 1 : 0);
}

void TestWindowMain::newProfileDialog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("deviceClass");

    QTest::newRow("own profile for the traffic-light unit") << "create" << 2;
    QTest::newRow("Escape keeps the profile") << "escape" << 0;
    QTest::newRow("Enter with nothing chosen creates nothing") << "enter" << 0;
}

void TestWindowMain::newProfileDialog()
{
    QFETCH(QString, answer);
    QFETCH(int, deviceClass);
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("newprofile.zepdx3"));
    AnswerNext<DialogNewProtocol>(&window, [answer](DialogNewProtocol *dialog) {
        if (answer == QLatin1String("escape")) {
            dialog->Neutral();
        } else if (answer == QLatin1String("enter")) {
            dialog->Positive();
        } else {
            Child<QToolButton>(dialog, "btnCreate")->click();
            Child<QTableWidget>(dialog, "twdDevices")->selectRow(6); // "SG-20 TRAFFIC LIGHTS"
            Child<QPushButton>(dialog, "btnAccept")->click();
        }
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionNew_triggered"));
    QCOMPARE(Page(window), 1);
    QCOMPARE(Editor(window)->protocol.commonData.deviceType, deviceClass);
    QCOMPARE(Editor(window)->protocol.filePath.isEmpty(), answer == QLatin1String("create"));
    QVERIFY(!window.IsBusy());
}

void TestWindowMain::editMenuStates()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("editmenu.zepdx3"));
    // The enabled states that the Edit menu shows, read while it is open.
    const auto menuStates = [&window] {
        QVector<bool> states;
        QTimer::singleShot(0, &window, [&states] {
            auto *menu = qobject_cast<MenuPopup *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction *action : menu->actions())
                states.append(action->isEnabled());
            menu->hide();
        });
        QMetaObject::invokeMethod(&window, "on_btnEdit_clicked");
        return states;
    };
    QCOMPARE(menuStates(), (QVector<bool>{false, false}));
    ChangeName(window, QStringLiteral("Edited"));
    QCOMPARE(menuStates(), (QVector<bool>{true, false}));
    Editor(window)->Undo();
    QCOMPARE(menuStates(), (QVector<bool>{false, true}));
}

void TestWindowMain::welcomeGeometry_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("first start: minimum size in the centre of the screen") << false;
    QTest::newRow("moved and resized: comes back so") << true;
}

void TestWindowMain::welcomeGeometry()
{
    QFETCH(bool, stored);
    // Within the offscreen screen of 800 x 600: a larger window is moved onto it.
    const QRect moved(QPoint(0, 40), QSize(800, 540));
    if (stored) {
        WindowMain first;
        first.show();
        first.setGeometry(moved);
    } // the destructor stores the welcome geometry
    WindowMain window;
    if (stored) {
        QCOMPARE(window.geometry(), moved);
        return;
    }
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QCOMPARE(window.size(), QSize(800, 500));
    // Centred, then kept on the screen: the centre of 800 pixels is pixel 399.
    QCOMPARE(window.pos(), QPoint(qMax(0, centre.x() - 400), centre.y() - 250));
}

void TestWindowMain::mainPageGeometry_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("maximized");

    QTest::newRow("nothing stored: maximised") << "nothing" << true;
    QTest::newRow("only the editor's splitter stored: maximised") << "splitter" << true;
    QTest::newRow("left maximised: maximised again") << "maximized" << true;
    QTest::newRow("left normal: normal again") << "normal" << false;
    QTest::newRow("unreadable geometry: the window stays as it was") << "garbage" << false;
}

void TestWindowMain::mainPageGeometry()
{
    QFETCH(QString, stored);
    QFETCH(bool, maximized);
    if (stored != QLatin1String("nothing")) {
        WindowMain first;
        first.show();
        LoadOwnProfile(first, ProfilePath("geometry.zepdx3"));
        if (stored == QLatin1String("normal"))
            first.showNormal();
    }
    {
        const auto settings = OpenSettings();
        if (stored == QLatin1String("splitter")) {
            settings->remove(SettingsKey::WindowMainGeometry);
            settings->remove(SettingsKey::WindowMainState);
            QVERIFY(SettingsContains(*settings, SettingsKey::MarkerEditSplitterGeo));
        } else if (stored == QLatin1String("garbage")) {
            SetSettingsValue(*settings, SettingsKey::WindowMainGeometry, QByteArray("no geometry"));
        }
    }
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("geometry.zepdx3"));
    QCOMPARE(window.isMaximized(), maximized);
}

void TestWindowMain::sendDialogRefused_data()
{
    QTest::addColumn<bool>("negative");
    QTest::newRow("Cancel or the close button stores and sends nothing") << true;
    QTest::newRow("Escape or a click outside stores and sends nothing") << false;
}

void TestWindowMain::sendDialogRefused()
{
    QFETCH(bool, negative);
    WindowMain window;
    window.SetConnectionListers(NoConnectionLists());
    window.show();
    LoadOwnProfile(window, ProfilePath("refused.zepdx3"));
    QFile::remove(RecentConnectionsFilePath());
    const int toasts = window.Toaster()->Toasts().size();
    bool shown = false;
    AnswerNext<DialogSendProtocol>(&window, [&shown, negative](DialogSendProtocol *dialog) {
        shown = true;
        Child<QLineEdit>(dialog, "ledIP")->setText(QStringLiteral("127.0.0.1"));
        if (negative)
            dialog->Negative();
        else
            dialog->Neutral();
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdtMarkerEdit_SendClicked"));
    QVERIFY(shown);
    QVERIFY(LoadRecentConnections().isEmpty());
    QCOMPARE(window.Toaster()->Toasts().size(), toasts);
}

void TestWindowMain::saveAsDialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ownFile");
    QTest::addColumn<bool>("accept");

    QTest::newRow("named profile: its name and \" - profile\" in the last folder")
        << "Rhewa 83 Plus" << false << true;
    QTest::newRow("unnamed profile: the last folder without a name") << "" << false << true;
    QTest::newRow("profile with its own file: that file") << "" << true << true;
    QTest::newRow("cancelled: nothing changes, no toast") << "Rhewa 83 Plus" << false << false;
}

void TestWindowMain::saveAsDialog()
{
    QFETCH(QString, name);
    QFETCH(bool, ownFile);
    QFETCH(bool, accept);
    const QString start = ProfilePath("saveas");
    const QString chosenFolder = ProfilePath("saveas/chosen");
    QVERIFY(QDir().mkpath(chosenFolder));
    const QString own = ProfilePath("saveas/own.zepdx3");
    const QString target = chosenFolder + QStringLiteral("/target.zepdx3");
    QFile::remove(target);

    WindowMain window;
    window.show();
    if (ownFile)
        LoadOwnProfile(window, own);
    else
        CreateOwnProfile(window);
    SetLastPath(start);
    if (!name.isEmpty())
        ChangeName(window, name);
    const QString ownBefore = Editor(window)->protocol.filePath;
    const int toasts = window.Toaster()->Toasts().size();

    QString title, folder, proposed;
    QStringList filters;
    AnswerModal<QFileDialog>(&window, [&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        folder = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles().value(0);
        if (!accept) {
            dialog->reject();
            return;
        }
        dialog->selectFile(target);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QCOMPARE(window.SaveProfileAs(), accept);
    QCOMPARE(title, QStringLiteral("Save as"));
    QCOMPARE(filters, QStringList{QStringLiteral("Dalmix3 file (*.zepdx3)")});
    if (ownFile) {
        QCOMPARE(proposed, own);
    } else {
        QCOMPARE(folder, start);
        if (!name.isEmpty())
            // The dialog reports the name with the suffix that it will add.
            QCOMPARE(proposed,
                     start + QLatin1Char('/') + name + QStringLiteral(" - profile.zepdx3"));
    }
    if (!accept) {
        QCOMPARE(Editor(window)->protocol.filePath, ownBefore);
        QCOMPARE(LastPath(), start);
        QCOMPARE(Editor(window)->CanUndo(), !name.isEmpty());
        QCOMPARE(window.Toaster()->Toasts().size(), toasts);
        return;
    }
    QCOMPARE(Editor(window)->protocol.filePath, target);
    QCOMPARE(LastPath(), chosenFolder);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!Editor(window)->CanUndo());
    QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
}

void TestWindowMain::loadFromNewProfileDialog_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("toast");

    QTest::newRow("a file that loads ends the dialog with it") << "fromdialog.zepdx3"
                                                               << "File loaded succesfully.";
    QTest::newRow("a file that fails ends the dialog as cancelled") << "foreignfromdialog.zepdx3"
                                                                    << "Unable to load file.";
    QTest::newRow("a cancelled file dialog keeps the dialog open") << ""
                                                                   << "";
}

void TestWindowMain::loadFromNewProfileDialog()
{
    QFETCH(QString, file);
    QFETCH(QString, toast);
    const QString base = ProfilePath("newdialogbase.zepdx3");
    const QString path = file.isEmpty() ? QString() : ProfilePath(file);
    if (toast == QLatin1String("File loaded succesfully.")) {
        QVERIFY(WriteProfile(path, 0));
    } else if (!path.isEmpty()) {
        QFile foreign(path);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write(QByteArray(64, 'x'));
    }
    WindowMain window;
    window.show();
    LoadOwnProfile(window, base);
    const int toasts = window.Toaster()->Toasts().size();

    QString title, folder;
    QStringList filters;
    bool keptOpen = false;
    AnswerNext<DialogNewProtocol>(&window, [&](DialogNewProtocol *dialog) {
        AnswerModal<QFileDialog>(&window, [&](QFileDialog *files) {
            title = files->windowTitle();
            filters = files->nameFilters();
            folder = files->directory().absolutePath();
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept");
        });
        Child<QAbstractButton>(dialog, "btnLoadProtocol")->click();
        if (path.isEmpty()) {
            keptOpen = window.GetOverlayComponent()->Overlay()->Content() == dialog
                       && !dialog->IsFinished();
            dialog->Neutral();
        }
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "on_actionNew_triggered"));
    QCOMPARE(title, QStringLiteral("Load profile"));
    QCOMPARE(filters, QStringList{QStringLiteral("Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)")});
    QCOMPARE(folder, LastPath());
    QCOMPARE(keptOpen, path.isEmpty());
    QVERIFY(!window.IsBusy());
    QCOMPARE(Page(window), 1);
    const bool loaded = toast == QLatin1String("File loaded succesfully.");
    QCOMPARE(Editor(window)->protocol.filePath, loaded ? path : base);
    if (toast.isEmpty())
        QCOMPARE(window.Toaster()->Toasts().size(), toasts);
    else
        QCOMPARE(LastToast(window), toast);
}

void TestWindowMain::frameClickSelectsPart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("selected");

    QTest::newRow("result bytes") << int(FrameNode::Result) << int(MarkerResult);
    QTest::newRow("start bytes") << int(FrameNode::Start) << int(MarkerStart);
    QTest::newRow("a part the list lacks changes nothing")
        << int(FrameNode::TrafficLights) << int(MarkerResult);
}

void TestWindowMain::frameClickSelectsPart()
{
    QFETCH(int, kind);
    QFETCH(int, selected);
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("click.zepdx3"));
    Editor(window)->SelectMarker(MarkerResult);
    QVERIFY(QMetaObject::invokeMethod(&window, "on_wdProtocolFrame_Click",
                                      Q_ARG(FrameNode::ProtocolNode,
                                            static_cast<FrameNode::ProtocolNode>(kind))));
    QCOMPARE(Editor(window)->CurrentMarker(), selected);
}

void TestWindowMain::typedTextIsUnsavedWork_data()
{
    QTest::addColumn<QString>("road");

    QTest::newRow("title-bar close button") << "close button";
    QTest::newRow("close request of the window system") << "close request";
    QTest::newRow("Ctrl+N") << "new";
    QTest::newRow("Ctrl+O") << "open";
}

void TestWindowMain::typedTextIsUnsavedWork()
{
    QFETCH(QString, road);
    const QString path = ProfilePath("typed.zepdx3");
    WindowMain window;
    window.show();
    LoadOwnProfile(window, path);
    QVERIFY(Activate(window));
    Editor(window)->SelectMarker(MarkerProtocolData);
    auto *name = Child<QLineEdit>(Editor(window), "ledName");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Typed"));
    QCOMPARE(QApplication::focusWidget(), name);

    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    if (road == QLatin1String("close button")) {
        QTest::mouseClick(Child<QToolButton>(&window, "btnClose"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    } else if (road == QLatin1String("close request")) {
        QCloseEvent event;
        QCoreApplication::sendEvent(&window, &event);
        QVERIFY(event.isAccepted());
    } else if (road == QLatin1String("new")) {
        AnswerNext<DialogNewProtocol>(&window,
                                      [](DialogNewProtocol *dialog) { dialog->Neutral(); });
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    } else {
        AnswerModal<QFileDialog>(&window, [](QFileDialog *dialog) { dialog->reject(); });
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    }
    QVERIFY(asked);
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(path, nullptr));
    QVERIFY(name->text().endsWith(QLatin1String("Typed")));
    QCOMPARE(onDisk.GetValue(FieldName).toString(), name->text());
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMain::questionCloseButtonKeepsWork()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("questionclose.zepdx3"));
    ChangeName(window, QStringLiteral("Kept"));
    QVERIFY(Activate(window));
    bool clicked = false;
    AnswerNext<DialogQuestion>(&window, [&window, &clicked](DialogQuestion *) {
        auto *overlay = window.GetOverlayComponent()->Overlay();
        auto *close = Child<QToolButton>(overlay, "btnClose");
        clicked = close && close->isVisible();
        if (close)
            QTest::mouseClick(close, Qt::LeftButton);
    });
    QVERIFY(!window.close());
    QVERIFY(clicked);
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.GetValue(FieldName).toString(), QStringLiteral("Kept"));
}

void TestWindowMain::saveAsAddsSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    QTest::newRow("bare name gets the suffix") << "Plain"
                                               << "Plain.zepdx3";
    QTest::newRow("another suffix gets it too") << "plain.txt"
                                                << "plain.txt.zepdx3";
    QTest::newRow("profile suffix stays single") << "given.zepdx3"
                                                 << "given.zepdx3";
    QTest::newRow("dotted name keeps its single suffix") << "Scale v1.2.zepdx3"
                                                         << "Scale v1.2.zepdx3";
    QTest::newRow("suffix only in the middle") << "scale.zepdx3.old"
                                               << "scale.zepdx3.old.zepdx3";
}

void TestWindowMain::saveAsAddsSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WindowMain window;
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    CreateOwnProfile(window);
    SetLastPath(folder.path());
    ChangeName(window, QStringLiteral("Suffix"));

    AnswerModal<QFileDialog>(&window,
                             [typed](QFileDialog *dialog) { TypeIntoFileDialog(dialog, typed); });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(Editor(window)->protocol.filePath, folder.filePath(written));
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMain::saveAsKeepsProposedDottedName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString own = folder.filePath(QStringLiteral("Scale v1.2.zepdx3"));
    WindowMain window;
    window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    LoadOwnProfile(window, own);
    ChangeName(window, QStringLiteral("Changed"));

    // The dialog proposes the profile's own file; Return takes it as it stands, and the
    // dialog's own question about replacing it is answered yes.
    AnswerModal<QFileDialog>(&window, [&window](QFileDialog *dialog) {
        AnswerModal<QMessageBox>(&window, [](QMessageBox *box) {
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        auto *edit = Child<QLineEdit>(dialog, "fileNameEdit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    Child<QAction>(&window, "actionSaveAs")->trigger();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"Scale v1.2.zepdx3"});
    QCOMPARE(Editor(window)->protocol.filePath, own);
    QVERIFY(!Editor(window)->CanUndo());
    Protocol saved(-1, false);
    QVERIFY(saved.Load(own, nullptr));
    QCOMPARE(saved.GetValue(FieldName).toString(), QStringLiteral("Changed"));
}

void TestWindowMain::builtInProfileKeepsDisplayModel()
{
    constexpr int SmallRow = 0;    // "LD-1 SMALL"
    constexpr int NoLightsRow = 4; // "SB-300": a type without traffic lights
    LocalDisplay display;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto pickType = [](bool *asked) {
        return [asked](DialogDevicePick *pick) {
            *asked = true;
            Child<QTableWidget>(pick, "twdDevices")->selectRow(NoLightsRow);
            pick->Positive();
        };
    };

    QByteArray before;
    {
        WindowMain window;
        window.SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
        window.show();
        SetLastPath(folder.path());
        auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
        Child<QTableWidget>(welcome, "twdProtocolList")->selectRow(SmallRow);
        bool asked = false;
        AnswerNext<DialogDevicePick>(&window, pickType(&asked));
        Child<QPushButton>(welcome, "btnAccept")->click();
        QVERIFY(asked);
        QCOMPARE(Page(window), 1);
        QVERIFY(!Editor(window)->protocol.ownProtocol);
        QVERIFY(!Editor(window)->protocol.commonData.trafficLights);
        QVERIFY(Activate(window));
        before = SendByButton(window, display);
        QVERIFY(!before.isEmpty());

        AnswerModal<QFileDialog>(&window, [](QFileDialog *dialog) {
            TypeIntoFileDialog(dialog, QStringLiteral("small.zepdx3"));
        });
        Child<QAction>(&window, "actionSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(folder.filePath("small.zepdx3")));
    }

    WindowMain reopened;
    reopened.show();
    bool asked = false;
    AnswerNext<DialogDevicePick>(&reopened, pickType(&asked));
    Drop(reopened, {folder.filePath("small.zepdx3")});
    QVERIFY(asked);
    QCOMPARE(Page(reopened), 1);
    QVERIFY(!Editor(reopened)->protocol.commonData.trafficLights);
    QVERIFY(Activate(reopened));
    const QByteArray after = SendByButton(reopened, display);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after, before);
}

void TestWindowMain::sendKeepsValidatedCopy()
{
    LocalDisplay display;
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("validated.zepdx3"));
    Editor(window)->ChangeData(7, FieldBrightness, MarkerNone, 0);
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(Activate(window));
    const QByteArray first = SendByButton(window, display);
    QVERIFY(!first.isEmpty());

    // Ctrl+Z while the send dialog waits: held back, the profile sent is the one checked.
    const QByteArray second = SendByButton(window, display, [&window] {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    });
    QCOMPARE(second, first);
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.GetValue(FieldBrightness).toInt(), 7);
}

void TestWindowMain::welcomeDisplaySettingsHoldsDrops()
{
    const QString dropped = ProfilePath("welcomedrop.zepdx3");
    QVERIFY(WriteProfile(dropped, 0));
    WindowMain window;
    window.show();
    QVERIFY(Activate(window));
    bool busy = false;
    bool held = false;
    AnswerNext<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *dialog) {
        busy = window.IsBusy();
        Drop(window, {dropped});
        held = window.GetOverlayComponent()->Overlay()->Content() == dialog && Page(window) == 0;
        dialog->Neutral();
    });
    auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
    QTest::mouseClick(Child<QToolButton>(welcome, "btnDisplaySettings"), Qt::LeftButton);
    QVERIFY(busy);
    QVERIFY(held);
    QCOMPARE(Page(window), 0);
    QVERIFY(!window.IsBusy());
}

void TestWindowMain::helpWarnsWhenNothingOpens_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("warns");

    // As xdg-open answers on a desktop without a browser or PDF viewer.
    QTest::newRow("opener finds no viewer")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << true;
    QTest::newRow("no opener installed") << QString() << true;
    QTest::newRow("opener shows it") << "exit 0" << false;
}

void TestWindowMain::helpWarnsWhenNothingOpens()
{
#ifndef Q_OS_UNIX
    QSKIP("explorer.exe's exit code says nothing about the file");
#else
    QFETCH(QString, opener);
    QFETCH(bool, warns);
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/manuals")).removeRecursively();
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString log = bin.filePath(QStringLiteral("opened.txt"));
    if (!opener.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n%2\n").arg(log, opener).toLocal8Bit());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + (opener.isEmpty() ? QByteArray() : ":" + path));

    WindowMain window;
    window.show();
    QVERIFY(Activate(window));
    QTest::mouseClick(Child<QToolButton>(&window, "btnHelp"), Qt::LeftButton);
    // The window waits for no opener: the user can go on at once.
    QVERIFY(!window.findChildren<QProcess *>().isEmpty() || opener.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<QProcess *>().isEmpty(), LongWaitMs);
    qputenv("PATH", path);
    QCOMPARE(LastToast(window)
                 == QStringLiteral("Neither the manual nor the web page could be opened."),
             warns);
    if (!opener.isEmpty()) {
        QFile opened(log);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(opened.readAll().trimmed(), QByteArray("https://www.telva.pl/"));
    }
#endif
}

void TestWindowMain::closingUnchangedWritesNoSettings_data()
{
    QTest::addColumn<bool>("editorPage");
    QTest::newRow("welcome page") << false;
    QTest::newRow("editor page") << true;
}

void TestWindowMain::closingUnchangedWritesNoSettings()
{
#ifndef Q_OS_UNIX
    QSKIP("the registry keeps no file to look at");
#else
    QFETCH(bool, editorPage);
    const QString store = OpenSettings()->fileName();
    // The identity of the store's file: every write replaces it with a new one.
    const auto written = [&store] {
        struct stat info
        {};
        return ::stat(QFile::encodeName(store).constData(), &info) == 0
                   ? QString::number(info.st_ino) + QLatin1Char('/')
                         + QString::number(info.st_mtim.tv_nsec)
                   : QString();
    };
    QString before;
    for (int start = 0; start < 2; ++start) {
        WindowMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (editorPage)
            CreateOwnProfile(window);
        if (start == 1)
            before = written();
        window.close();
    }
    // The second start left the window as the first had it: nothing to write on closing.
    QVERIFY(!before.isEmpty());
    QCOMPARE(written(), before);
#endif
}

void TestWindowMain::storedAtTopEdge_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("restored");

    // The offscreen screen is 800 x 600; the welcome window's minimum is 800 x 500.
    QTest::newRow("at the top edge: where it was")
        << QRect(0, 0, 800, 500) << QRect(0, 0, 800, 500);
    QTest::newRow("partly below the screen: moved up")
        << QRect(0, 300, 800, 500) << QRect(0, 100, 800, 500);
    QTest::newRow("above the screen: moved down")
        << QRect(0, -200, 800, 500) << QRect(0, 0, 800, 500);
}

void TestWindowMain::storedAtTopEdge()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, restored);
    {
        WindowMain first;
        first.show();
        first.setGeometry(stored);
        QCOMPARE(first.geometry(), stored);
    } // the destructor stores the welcome geometry
    WindowMain window;
    window.show();
    QCOMPARE(window.geometry(), restored);
}

void TestWindowMain::backdropRepaintsWhenDialogGrows()
{
    WindowMain window;
    window.show();
    LoadOwnProfile(window, ProfilePath("backdrop.zepdx3"));
    QVERIFY(Activate(window));
    int differing = -1;
    bool grew = false;
    AnswerNext<DialogDisplaySettings>(&window, [&](DialogDisplaySettings *dialog) {
        const QSize small = dialog->size();
        QTest::mouseClick(Child<QToolButton>(dialog, "btnSetNetwork"), Qt::LeftButton);
        QTest::qWait(200);
        grew = dialog->height() > small.height();
        WidgetOverlay *overlay = window.GetOverlayComponent()->Overlay();
        const auto *frame = Child<QWidget>(overlay, "wdtContent");
        const QRect dialogArea(frame->mapTo(&window, QPoint(0, 0)), frame->size());
        // What the screen shows against a fresh rendering of the same widgets.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        const QImage fresh = window.grab().toImage();
        differing = 0;
        // Below the title bar and the toasts, outside the dialog's frame.
        for (int y = window.height() / 3; y < window.height() - 2; y += 7) {
            for (int x = 2; x < window.width() - 2; x += 7) {
                if (dialogArea.adjusted(-2, -2, 2, 2).contains(x, y))
                    continue;
                if (shown.pixel(x, y) != fresh.pixel(x, y))
                    ++differing;
            }
        }
        dialog->Neutral();
    });
    Child<QAction>(&window, "actionDisplaySettings")->trigger();
    QVERIFY(grew);
    QCOMPARE(differing, 0);
}

void TestWindowMain::pageSwitchRefillsFrameOnce()
{
    Protocol profile(0, false);
    for (int kind : {MarkerNegative, MarkerMotion, MarkerOverload, MarkerUnderload, MarkerError})
        profile.SetValue(1, FieldMarkerType, kind);
    const QString path = ProfilePath("pages.zepdx3");
    QVERIFY(profile.Save(path, nullptr));
    WindowMain window;
    window.resize(1200, 900);
    window.show();
    QVERIFY(window.HandleLoadResult(window.LoadProfile(path)));
    QVERIFY(Activate(window));
    auto *frame = Child<WidgetProtocolFrame>(&window, "wdProtocolFrame");
    auto *splitter = Child<QSplitter>(&window, "splitterTop");
    auto *list = Child<QTableWidget>(Editor(window), "twdDataList");
    QVERIFY(list->rowCount() > 8);
    list->setFocus();
    list->selectRow(0);
    QCoreApplication::processEvents();
    ResizeCounter pane;
    Child<QWidget>(&window, "wdtMarkerEdit")->installEventFilter(&pane);
    QSignalSpy nodes(Editor(window), &WidgetMarkerEdit::updateProtocolFrame);

    // Down through the list: each page shows with the view refilled once at most, and the
    // editor below the view laid out once at most.
    for (int row = 1; row < list->rowCount() - 1; ++row) {
        nodes.clear();
        pane.resizes = 0;
        QTest::keyClick(list, Qt::Key_Down);
        QCoreApplication::processEvents();
        QCOMPARE(list->currentRow(), row);
        QVERIFY2(nodes.count() <= 1, qPrintable(QString::number(nodes.count())));
        QVERIFY2(pane.resizes <= 1, qPrintable(QString::number(pane.resizes)));
        QCOMPARE(splitter->sizes().first(), frame->height() + 16);
    }
}

void TestWindowMain::secondStartWritesNoSetting()
{
#ifdef Q_OS_UNIX
    {
        WindowMain first;
        first.ShowWindow();
    }
    const QByteArray file = QFile::encodeName(OpenSettings()->fileName());
    struct stat before = {};
    QCOMPARE(::stat(file.constData(), &before), 0);
    // A write replaces the file by a new one: the same file means nothing was written.
    WindowMain second;
    second.ShowWindow();
    QCoreApplication::processEvents();
    struct stat after = {};
    QCOMPARE(::stat(file.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(ThemeManager::Instance()->Theme(),
             SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt());
#else
    QSKIP("The settings are the registry here");
#endif
}

QTEST_MAIN(TestWindowMain)
#include "tst_windowmain.moc"
