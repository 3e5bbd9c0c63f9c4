#include "windowmain.h"
#include "ui_windowmain.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "app/enterpressesbutton.h"
#include "app/logging.h"
#include "app/recoveryflow.h"
#include "app/sendflow.h"
#include "app/sessionendguard.h"
#include "app/titlebarkeys.h"
#include "app/unsavedchanges.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/dialognewprotocol.h"
#include "platform/appnames.h"
#include "platform/osversion.h"
#include "platform/recoveryfolder.h"
#include "platform/systempath.h"
#include "ui/afterfirstframe.h"
#include "ui/languagestate.h"
#include "ui/readingorder.h"
#include "ui/settingsstore.h"
#include "ui/thememanager.h"
#include "ui/widgetoverlay.h"
#include "ui/widgettoaster.h"

namespace {

const QString RestoreIcon = QStringLiteral(":/icons/resources/icons/window/restore.png");
const QString MaximizeIcon = QStringLiteral(":/icons/resources/icons/window/maximize.png");
// A drag is looked at no further than this.
constexpr int MaxDroppedUrls = 32;
constexpr int MainPageShowDelayMs = 250;
constexpr int MaxToasts = 5;

// The icon that the install puts in the desktop's icon theme, at each of its sizes.
QIcon ProgramIcon()
{
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/programicon"));
    while (sizes.hasNext())
        icon.addFile(sizes.next());
    return icon;
}

} // namespace

WindowMain::WindowMain(SettingsStore &settings, QWidget *parent, Start start)
    : CFramelessWindow(parent)
    , ui(std::make_unique<Ui::WindowMain>())
    , m_listers(std::make_unique<ConnectionListers>(ConnectionListers::System()))
    , m_overlayComponent(this)
    , m_settings(settings)
    , m_documents(m_settings)
    , m_placement(*this, m_settings)
{
    // Before the form: its icons take the theme's tint as they are made.
    ThemeManager::Instance()->UseSettings(m_settings);
    ui->setupUi(this);
    m_placement.AddFittedWidget(this);
    m_settings.LoadNumberFormat();
    if (Platform::needsPlainWindowFlags())
        setWindowFlags(Qt::CustomizeWindowHint);
    setWindowTitle(ApplicationTitle);
    // The application's too: the file dialogs are windows of their own.
    QApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(QApplication::windowIcon());
    ui->lblTitle->setText(ApplicationTitle);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &WindowMain::onApplicationStateChanged);
    // Another dialog awaited when the question is due: its caller goes on, and the user ends
    // the session again. The send dialog holds nothing to lose: the question takes its place.
    m_sessionEnd = new SessionEndGuard(
        this, [this] { return m_documentFlow->HasUnsavedChanges(); },
        [this] { return (!IsBusy() || m_send->IsAsking()) && m_documentFlow->AskToClose(); });
    // Nothing to lose: the system may end the program without tearing its window down.
    connect(m_sessionEnd, &SessionEndGuard::EndingNow, this, &WindowMain::SavePageGeometry);

    setTitleBar(ui->wdtTitlebar);
    addCaptionWidget(ui->lblAppLogo);
    addCaptionWidget(ui->wdtTitlebarMenu);
    addCaptionWidget(ui->lblTitle);

    ui->wdtMarkerEdit->SetSettingsStore(m_settings);
    new EnterPressesButton(this);
    m_titleBarKeys =
        new TitleBarKeys(this, {ui->btnFile, ui->btnEdit, ui->btnTheme, ui->btnLanguage},
                         {ui->btnHelp, ui->btnAbout}, [this] {
                             const WidgetOverlay *overlay = m_overlayComponent.Overlay();
                             return IsBusy() || (overlay && overlay->isVisible());
                         });
    // What the start stores is written after the first frame (ShowWindow).
    LanguageState::Instance().StartInEnglish();
    Retranslate();

    if (WidgetOverlay *overlay = m_overlayComponent.Init(this))
        connect(overlay, &WidgetOverlay::Minimize, this, &WindowMain::onMinimizeOverlay);
    // After the overlay, so the toasts stay above it.
    CreateToaster();
    if (start == Start::Editor)
        ShowEditorFirst();
    else
        ShowWelcomePage();

    connect(ui->wdtMarkerEdit, &WidgetMarkerEdit::protocolLengthChanged, ui->wdProtocolFrame,
            &WidgetProtocolFrame::SetLength);
    connect(ui->wdtMarkerEdit, &WidgetMarkerEdit::updateProtocolFrame, this,
            &WindowMain::onUpdateProtocolFrame);

    m_unsaved = std::make_unique<UnsavedChanges>(*ui->wdtMarkerEdit);
    connect(m_unsaved.get(), &UnsavedChanges::UnsavedChanged, this, &WindowMain::UpdateUnsavedMark);
    m_documentFlow =
        new DocumentFlow(this, *ui->wdtMarkerEdit, *m_unsaved, m_documents, m_settings, *m_listers);
    connect(m_documentFlow, &DocumentFlow::ProfileChosen, this, &WindowMain::ShowProfile);
    connect(m_documentFlow, &DocumentFlow::Toast, this, &WindowMain::onShowToast);
    m_recovery =
        std::make_unique<RecoveryFlow>(*m_unsaved, ui->wdtMarkerEdit->protocol,
                                       Platform::recoveryFolder(), this,
                                       [this](WidgetOverlayContent *content, const QString &title) {
                                           return m_documents.ShowModal(this, content, true, title);
                                       });
    connect(m_recovery.get(), &RecoveryFlow::Recovered, this, &WindowMain::ShowProfile);
    connect(m_recovery.get(), &RecoveryFlow::ToastRequested, this, &WindowMain::onShowToast);
    m_documentFlow->SetSaveOntoCheck(
        [this](const QString &path) { return m_recovery->MaySaveOnto(path); });
    // The system may end the program before its question is answered.
    connect(m_sessionEnd, &SessionEndGuard::EndingWithUnsavedChanges, m_recovery.get(),
            [this] { m_recovery->KeepNow(true); });

    m_send = new SendFlow(
        this, [this] { return ui->wdtMarkerEdit->protocol; },
        [this](WidgetOverlayContent *dialog, bool closable, const QString &title) {
            return m_documents.ShowModal(this, dialog, closable, title);
        });
    m_send->SetConnectionListers(*m_listers);
    // A display that hangs the link, or a send that ends the program, loses nothing.
    connect(m_send, &SendFlow::Starting, m_recovery.get(), [this] { m_recovery->KeepNow(); });
    connect(m_send, &SendFlow::ShowToast, this, &WindowMain::onShowToast);
}

WindowMain::~WindowMain()
{
    // A change not kept yet is written while the editor still holds it.
    m_recovery.reset();
    // Never shown, or gone before its first frame: the start's values are stored all the same.
    if (m_startValues)
        m_startValues->RunNow();
    else
        StoreStartValues();
    SavePageGeometry();
    delete m_toaster;
}

void WindowMain::SetConnectionListers(const ConnectionListers &listers)
{
    *m_listers = listers;
    m_send->SetConnectionListers(listers);
    if (m_welcome)
        m_welcome->SetConnectionListers(listers);
}

void WindowMain::ShowWindow()
{
    show();
    connect(windowHandle(), &QWindow::screenChanged, &m_placement,
            &WindowPlacement::FitMinimumToScreen, Qt::UniqueConnection);
    ThemeManager::Instance()->Apply(this);
    // A first start syncs its store to disk, which a busy disk can hold for long: after the
    // first frame, in one write.
    if (!m_startValues)
        m_startValues = new AfterFirstFrame(
            windowHandle(), [this] { StoreStartValues(); }, this);
}

void WindowMain::StoreStartValues()
{
    m_settings.StoreStartValues(ThemeManager::Instance()->Theme());
}

void WindowMain::OpenFileLater(const QString &path)
{
    QTimer::singleShot(0, this, [this, path = Platform::fromSystemPath(path)] {
        m_recovery->AfterOffer([this, path](bool recovered) {
            if (recovered) {
                onShowToast(tr("%1 was not opened: the recovered changes are in the editor.")
                                .arg(QFileInfo(path).fileName()),
                            ToastInformation);
                return;
            }
            // Only recovered changes can be there: the load asks before it drops them.
            if (m_documentFlow->OpenFile(path) || m_documents.WasEnded())
                return;
            if (!std::exchange(m_awaitingFirstProfile, false))
                return;
            // The profile did not come: the welcome page, where the user would have stayed.
            if (isMaximized())
                showNormal();
            ShowWelcomePage();
        });
    });
}

OverlayComponent *WindowMain::GetOverlayComponent()
{
    return &m_overlayComponent;
}

void WindowMain::Retranslate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->retranslateUi(this);
    m_titleBarKeys->Retranslate();
    UpdateMaximizeButton();
    if (m_welcome)
        m_welcome->Retranslate();
    ui->wdtMarkerEdit->Retranslate();
    QGuiApplication::restoreOverrideCursor();
}

void WindowMain::CreateToaster()
{
    m_toaster = new WidgetToaster(this);
    m_toaster->SetMaxToasts(MaxToasts);
    // The title bar's fixed height: its geometry is not laid out before the first show.
    m_toaster->SetTopOffset(ui->wdtTitlebar->minimumHeight());
    m_toaster->UpdateGeometry(ui->centralwidget->size());
    m_toaster->show();
}

void WindowMain::onShowToast(QString message, ToastIcon icon)
{
    if (!m_toaster)
        CreateToaster();
    FitOverlays(size());
    m_toaster->ShowToast(message, icon);
}

void WindowMain::FitOverlays(const QSize &size)
{
    if (m_toaster)
        m_toaster->UpdateGeometry(size);
    m_overlayComponent.Resize(size);
}

void WindowMain::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    UpdateMaximizeButton();
    if (!isMaximized())
        QTimer::singleShot(0, this, [this] { FitOverlays(size()); });
}

bool WindowMain::focusNextPrevChild(bool next)
{
    // The editor orders its stops by the screen, not by Qt's focus chain: Shift+Tab back into
    // it lands where Tab left it, on its last stop.
    QWidget *from = focusWidget();
    WidgetMarkerEdit *editor = ui->wdtMarkerEdit;
    if (!next && from && !editor->isAncestorOf(from)) {
        QWidget *to = from->previousInFocusChain();
        while (to != from && !ReadingOrder::IsStop(to))
            to = to->previousInFocusChain();
        if (to != from && editor->isAncestorOf(to)) {
            editor->FocusLastStop();
            return true;
        }
    }
    return CFramelessWindow::focusNextPrevChild(next);
}

void WindowMain::UpdateMaximizeButton()
{
    const bool maximized = isMaximized();
    ui->btnMaximize->SetIcon(QIcon(maximized ? RestoreIcon : MaximizeIcon));
    ui->btnMaximize->setAccessibleName(maximized ? tr("Restore") : tr("Maximise"));
}

void WindowMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FitOverlays(event->size());
}

void WindowMain::onApplicationStateChanged(Qt::ApplicationState state)
{
    ui->wdtTitlebarMenu->setEnabled(state == Qt::ApplicationActive);
}

void WindowMain::onMinimizeOverlay()
{
    showMinimized();
}

bool WindowMain::IsBusy() const
{
    if (m_documents.IsBusy())
        return true;
    // A dialog that a child opened in the window's overlay (the welcome page's display
    // settings) waits just as well.
    const WidgetOverlay *overlay = m_overlayComponent.Overlay();
    return overlay && overlay->Content() && overlay->Content()->IsWaitedOn();
}

void WindowMain::on_wdtMarkerEdit_SendClicked()
{
    if (!IsBusy())
        m_send->Send();
}

// Pages and geometry

void WindowMain::ShowWelcomePage()
{
    ui->btnFile->hide();
    ui->btnEdit->hide();
    WelcomePage();
    ui->swdMain->setCurrentIndex(0);
    m_placement.FitMinimumToScreen(m_placement.Screen());
    if (!RestoreWelcomeGeometry())
        m_placement.Centre();
    m_welcome->FocusList();
}

DialogNewProtocol *WindowMain::WelcomePage()
{
    if (m_welcome)
        return m_welcome;
    // Its catalogue, lists and artwork are most of the window: a profile named at start goes
    // to the editor without them.
    m_welcome = new DialogNewProtocol(ui->pageStart);
    m_welcome->setObjectName(QStringLiteral("wdtWelcomePage"));
    ui->pageStart->layout()->addWidget(m_welcome);
    // A page of the stack even behind the editor: its minimum counts too.
    m_placement.AddFittedWidget(m_welcome, ui->wdtTitlebar->minimumHeight());
    m_placement.FitMinimumToScreen(m_placement.Screen());
    m_welcome->SetSettingsStore(m_settings);
    m_welcome->SetConnectionListers(*m_listers);
    m_welcome->Retranslate();
    connect(m_welcome, &WidgetOverlayContent::Closed, this, &WindowMain::onWelcomePageAccept);
    connect(m_welcome, &DialogNewProtocol::LoadClicked, this, &WindowMain::onLoadClicked);
    return m_welcome;
}

void WindowMain::onWelcomePageAccept(WidgetOverlayContent::DialogState state,
                                     WidgetOverlayContent *dialog)
{
    if (dialog != m_welcome)
        return;
    if (state == WidgetOverlayContent::DialogPositive)
        m_documentFlow->TakeChoice(*m_welcome);
    else
        close();
}

void WindowMain::ShowEditorFirst()
{
    ui->btnFile->hide();
    ui->btnEdit->hide();
    ui->swdMain->setCurrentIndex(1);
    m_placement.FitMinimumToScreen(m_placement.Screen());
    // As RestoreMainGeometry, before the window is shown.
    ui->wdtMarkerEdit->RestoreGeometry();
    if (!m_placement.Restore(SettingsKey::WindowMainGeometry, SettingsKey::WindowMainState))
        setWindowState(windowState() | Qt::WindowMaximized);
    m_awaitingFirstProfile = true;
}

void WindowMain::ShowMainPage()
{
    SaveWelcomeGeometry();
    const bool hadKeyboard = isActiveWindow();
    hide();
    QTimer::singleShot(MainPageShowDelayMs, this, [this, hadKeyboard] {
        show();
        raise();
        // Hiding drops the widgets' active window at once, while the X platform keeps its
        // focus window through a short unmap: the window manager's focus on the window shown
        // again then changes nothing there, and no widget would take the keys.
        if (hadKeyboard && QGuiApplication::focusWindow() == windowHandle())
            QApplication::setActiveWindow(this);
    });
    ui->swdMain->setCurrentIndex(1);
    m_placement.FitMinimumToScreen(m_placement.Screen());
    if (!RestoreMainGeometry())
        showMaximized();
    EnableDocumentCommands();
}

void WindowMain::EnableDocumentCommands()
{
    ui->btnFile->show();
    ui->btnEdit->show();
    struct ShortcutSlot
    {
        const char *key;
        void (WindowMain::*slot)();
    };
    static const ShortcutSlot shortcuts[] = {
        {"Ctrl+Z", &WindowMain::on_actionUndo_triggered},
        {"Ctrl+Shift+Z", &WindowMain::on_actionRedo_triggered},
        {"Ctrl+S", &WindowMain::on_actionSave_triggered},
        {"Ctrl+O", &WindowMain::on_actionOpen_triggered},
        {"Ctrl+N", &WindowMain::on_actionNew_triggered},
    };
    for (const ShortcutSlot &entry : shortcuts) {
        auto *shortcut = new QShortcut(QKeySequence(QLatin1String(entry.key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, entry.slot);
    }
    // Redo also by the other platforms' key.
    auto *redo = new QAction(this);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setAutoRepeat(false);
    addAction(redo);
    connect(redo, &QAction::triggered, this, &WindowMain::on_actionRedo_triggered);
}

bool WindowMain::RestoreWelcomeGeometry()
{
    WelcomePage()->RestoreSplitter();
    return m_placement.Restore(SettingsKey::WelcomePageGeometry, SettingsKey::WelcomePageState);
}

bool WindowMain::RestoreMainGeometry()
{
    ui->wdtMarkerEdit->RestoreGeometry();
    if (!m_placement.Restore(SettingsKey::WindowMainGeometry, SettingsKey::WindowMainState))
        return false;
    if (isMaximized()) {
        showNormal();
        showMaximized();
    }
    return true;
}

void WindowMain::SavePageGeometry()
{
    if (ui->swdMain->currentIndex() != 0)
        SaveMainGeometry();
    else
        SaveWelcomeGeometry();
}

void WindowMain::SaveWelcomeGeometry()
{
    m_placement.Save(SettingsKey::WelcomePageGeometry, SettingsKey::WelcomePageState,
                     WelcomePage()->SplitterValues());
}

void WindowMain::SaveMainGeometry()
{
    m_placement.Save(SettingsKey::WindowMainGeometry, SettingsKey::WindowMainState,
                     ui->wdtMarkerEdit->GeometryValues());
}

// The profile shown: its recovery copies, its unsaved mark, the editor's profile

void WindowMain::OfferRecoveryLater()
{
    m_recovery->OfferLater();
}

void WindowMain::UpdateUnsavedMark(bool unsaved)
{
    // The placeholder only while it stands for something: the title reads as it always did.
    if (unsaved) {
        setWindowTitle(ApplicationTitle + QStringLiteral("[*]"));
        setWindowModified(true);
    } else {
        setWindowModified(false);
        setWindowTitle(ApplicationTitle);
    }
    // As large with the mark as without: the menus beside the title stay where they are, and an
    // undo that brings the mark back repaints the title alone and lays out nothing.
    const QString marked = ApplicationTitle + QLatin1Char('*');
    ui->lblTitle->ensurePolished();
    ui->lblTitle->setText(marked);
    ui->lblTitle->setFixedSize(ui->lblTitle->sizeHint());
    ui->lblTitle->setText(unsaved ? marked : ApplicationTitle);
}

void WindowMain::ShowProfile(Protocol profile)
{
    ui->wdtMarkerEdit->SetProtocol(std::move(profile));
    m_unsaved->SetSaved();
    // Built-in profiles have no frame of their own to show.
    ui->wdtProtocolFrame->setVisible(ui->wdtMarkerEdit->protocol.ownProtocol);
    ui->wdtMarkerEdit->UpdateDataList(false);
    ui->wdtMarkerEdit->RefreshProtocolFrame();
    if (ui->swdMain->currentIndex() == 0)
        ShowMainPage();
    else if (std::exchange(m_awaitingFirstProfile, false))
        EnableDocumentCommands();
    ui->wdtMarkerEdit->FocusFirstField();
}

// Opening and loading

void WindowMain::onLoadClicked(DialogNewProtocol *dialog)
{
    // The welcome page stays for whatever the user does next.
    m_documentFlow->OpenFromChooser(dialog == m_welcome ? nullptr : dialog);
}

void WindowMain::on_actionOpen_triggered()
{
    if (!IsBusy())
        m_documentFlow->Open();
}

void WindowMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (IsBusy() || !event->mimeData()->hasUrls())
        return;
    const QList<QUrl> urls = event->mimeData()->urls().mid(0, MaxDroppedUrls);
    for (const QUrl &url : urls) {
        if (Protocol::IsProfileFile(url.toLocalFile()))
            event->acceptProposedAction();
    }
}

void WindowMain::dropEvent(QDropEvent *event)
{
    // Refused while a job runs or a dialog waits: the drop would start a second document
    // command under the first.
    if (IsBusy() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls().mid(0, MaxDroppedUrls);
    for (const QUrl &url : urls) {
        const QString path = Platform::fromSystemPath(url.toLocalFile());
        if (Protocol::IsProfileFile(path))
            paths.append(path);
    }
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_documentFlow->OpenFirst(paths);
}

// Closing

void WindowMain::closeEvent(QCloseEvent *event)
{
    // A worker still reports to the window, or a dialog is awaited: not now. The send dialog
    // holds nothing to lose: the close goes on as without it.
    if (IsBusy() && !m_send->IsAsking()) {
        event->ignore();
        return;
    }
    if (!m_sessionEnd->TakeCloseAnswered() && !m_documentFlow->AskToClose()) {
        event->ignore();
        return;
    }
    if (ui->swdMain->currentIndex() == 1)
        SaveMainGeometry();
    // Saved, given up or none: a clean close keeps no recovery copy.
    m_recovery->Discard();
    m_send->Abandon();
    event->accept();
}
