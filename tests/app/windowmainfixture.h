#pragma once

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
#include <QScopeGuard>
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
#include "support/storedsettings.h"
#include "support/teststore.h"
#include "support/windowmainhelpers.h"
#include "ui/menupopup.h"
#include "ui/settings.h"
#include "ui/thememanager.h"
#include "ui/toast.h"
#include "ui/widgetoverlay.h"
#include "ui/widgetprotocolframe.h"
#include "ui/widgettoaster.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// What the main window's tests share: the steps that drive the window, a display on
// 127.0.0.1 and the fixture that brings a window to the editor page. Each flow has its own
// test executable, so that CTest runs them side by side.

// The editor page's shortcuts: those with Ctrl (F10 and Alt open the title-bar menus).
inline QList<QShortcut *> DocumentShortcuts(const QWidget &window)
{
    QList<QShortcut *> shortcuts = window.findChildren<QShortcut *>();
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(),
                                   [](const QShortcut *shortcut) {
                                       return !(shortcut->key()[0] & Qt::ControlModifier);
                                   }),
                    shortcuts.end());
    return shortcuts;
}

inline constexpr int LongWaitMs = 30000;

inline QList<QUrl> Urls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

// Straight to the window: through the application, drag events also move the drag
// manager's target, which outlives the windows of a test.
inline void Deliver(WindowMain &window, QEvent *event)
{
    static_cast<QObject &>(window).event(event);
}

// Whether the window took the drop.
inline bool Drop(WindowMain &window, const QStringList &paths)
{
    QMimeData data;
    data.setUrls(Urls(paths));
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    Deliver(window, &drop);
    return drop.isAccepted();
}

inline QStringList ToastTexts(WindowMain &window)
{
    QStringList texts;
    for (const Toast *toast : window.Toaster()->Toasts())
        texts.append(toast->Text());
    return texts;
}

inline int Page(WindowMain &window)
{
    return Child<QStackedWidget>(&window, "swdMain")->currentIndex();
}

inline QString LastToast(WindowMain &window)
{
    if (!window.Toaster() || window.Toaster()->Toasts().isEmpty())
        return QString();
    return window.Toaster()->Toasts().last()->Text();
}

inline bool WriteProfile(const QString &path, int deviceClass, bool trafficLights = false)
{
    return Protocol(deviceClass, trafficLights).Save(path, nullptr);
}

// A profile whose start byte and required byte both stand on byte 0: the layout has errors
// and the frame view warns about both on that column.
inline bool WriteSharedFirstByteProfile(const QString &path)
{
    Protocol profile(0, false);
    profile.SetValue(1, FieldStartByteLength);
    profile.SetValue(1, FieldRequiredByteLength);
    profile.SetValue(0, FieldRequiredBytePosition0);
    return profile.Save(path, nullptr);
}

// Picks the interface language by the window's own action (none keeps English, as every
// start does); English comes back when the returned guard goes.
inline auto PickLanguage(WindowMain &window, const QString &action)
{
    if (!action.isEmpty())
        window.findChild<QAction *>(action)->trigger();
    return qScopeGuard([] { TestStore().SetLanguage(LanguageEnglish); });
}

// Answers the next dialog of type T that the window's overlay shows, once it has faded in.
template<typename T>
inline void AnswerNext(WindowMain *window, std::function<void(T *)> answer)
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
inline void AnswerModal(QObject *context, std::function<void(T *)> answer)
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

// A port on 127.0.0.1 below 10000 that refuses connections: bound, never listening, and held
// alone. It is taken from the other end of the range than the test displays' ports (9999 down):
// under wine another process's server can still listen on a port held this way, so a display
// of a test running beside this one must never come near it.
class RefusingPort
{
public:
    RefusingPort()
    {
        for (quint16 port = 1025; port < 10000; ++port) {
            if (m_socket.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress))
                return;
        }
    }
    quint16 Port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};

// The window shown and active, as after the user has clicked into it (the main page shows
// itself a moment after the load).
inline bool Activate(QWidget &window)
{
    if (!QTest::qWaitFor([&window] { return window.isVisible(); }))
        return false;
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Types name into the real save dialog's name field and presses Return.
inline void TypeIntoFileDialog(QFileDialog *dialog, const QString &name)
{
    auto *edit = Child<QLineEdit>(dialog, "fileNameEdit");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Sends the editor's profile through its Send button to the display on port and waits until
// the display has the whole frame; answer runs inside the send dialog first.
inline QByteArray SendByButton(WindowMain &window, LocalDisplay &display,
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

// The folder of a test class's profiles and the steps that bring a window to the editor page.
class WindowMainFixture
{
protected:
    void InitFixture()
    {
        Q_INIT_RESOURCE(ui_theme);
        Q_INIT_RESOURCE(ui_icons);
        Q_INIT_RESOURCE(model_protocols);
        qRegisterMetaType<WidgetOverlayContent::DialogState>();
        QVERIFY(m_dir.isValid());
    }

    QString ProfilePath(const QString &name) const { return m_dir.filePath(name); }

    // A window on the editor page with an own profile loaded from a file.
    void LoadOwnProfile(WindowMain &window, const QString &path)
    {
        QVERIFY(WriteProfile(path, 0));
        QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
        QCOMPARE(Page(window), 1);
    }

    // A window on the editor page with a new own profile from the welcome page (no own file).
    void CreateOwnProfile(WindowMain &window)
    {
        auto *welcome = Child<WidgetOverlayContent>(&window, "wdtWelcomePage");
        Child<QToolButton>(welcome, "btnCreate")->click();
        Child<QTableWidget>(welcome, "twdDevices")->selectRow(0);
        Child<QPushButton>(welcome, "btnAccept")->click();
        QCOMPARE(Page(window), 1);
        QVERIFY(Editor(window)->protocol.filePath.isEmpty());
    }

    void ChangeName(WindowMain &window, const QString &name)
    {
        Editor(window)->ChangeData(name, FieldName, MarkerNone, 0);
        QVERIFY(Editor(window)->CanUndo());
    }

    QTemporaryDir m_dir;
};
