#include "windowmain.h"
#include "ui_windowmain.h"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "app/enterpressesbutton.h"
#include "app/logging.h"
#include "app/recoverykeeper.h"
#include "app/titlebarkeys.h"
#include "app/unsavedchanges.h"
#include "communication/communication.h"
#include "communication/datasender.h"
#include "communication/device.h"
#include "communication/generalexception.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/connectionparams.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialognewprotocol.h"
#include "dialogs/dialogprogress.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "editor/editorvalues.h"
#include "model/devicetypes.h"
#include "model/frameoverlaps.h"
#include "model/predefinedprofiles.h"
#include "platform/appnames.h"
#include "platform/osversion.h"
#include "platform/recoveryfolder.h"
#include "platform/sessionend.h"
#include "platform/systempath.h"
#include "ui/localefilemodel.h"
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
constexpr int FramePaneExtra = 16;
constexpr int MaxToasts = 5;

// The normal geometry inside what QWidget::saveGeometry wrote; null when it is not there.
QRect StoredNormalGeometry(const QByteArray &geometry)
{
    QDataStream stream(geometry);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    stream >> magic >> major >> minor >> frame >> normal;
    if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1)
        return QRect();
    return normal;
}

// The shift that brings rect inside area: the top left wins when rect is the larger.
QPoint ShiftInto(const QRect &rect, const QRect &area)
{
    int dx = qMin(0, area.right() - rect.right());
    int dy = qMin(0, area.bottom() - rect.bottom());
    dx = qMax(dx, area.left() - rect.left());
    dy = qMax(dy, area.top() - rect.top());
    return QPoint(dx, dy);
}

// The model's texts that are this window's to tell: marked there in the window's context.
QString WindowText(const char *source)
{
    return WindowMain::tr(source);
}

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

WindowMain::WindowMain(QWidget *parent)
    : CFramelessWindow(parent)
    , ui(std::make_unique<Ui::WindowMain>())
    , m_listers(std::make_unique<ConnectionListers>(ConnectionListers::System()))
    , m_overlayComponent(this)
    , m_settings(SettingsStore::Instance())
{
    ui->setupUi(this);
    m_designMinimum = minimumSize();
    m_welcomeMinimum = ui->wdtWelcomePage->minimumSize();
    m_settings.LoadNumberFormat();
    InitLastPath();
    if (Platform::needsPlainWindowFlags())
        setWindowFlags(Qt::CustomizeWindowHint);
    setWindowTitle(ApplicationTitle);
    // The application's too: the file dialogs are windows of their own.
    QApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(QApplication::windowIcon());
    ui->lblTitle->setText(ApplicationTitle);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &WindowMain::onApplicationStateChanged);
    // The window answers the end of the session itself: Qt's fallback would close it from
    // inside the system's message, and the question about unsaved changes would block it.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &WindowMain::onCommitDataRequest,
            Qt::DirectConnection);

    setTitleBar(ui->wdtTitlebar);
    addCaptionWidget(ui->lblAppLogo);
    addCaptionWidget(ui->wdtTitlebarMenu);
    addCaptionWidget(ui->lblTitle);

    ui->wdtMarkerEdit->SetSettingsStore(m_settings);
    ui->wdtWelcomePage->SetSettingsStore(m_settings);
    new EnterPressesButton(this);
    m_titleBarKeys =
        new TitleBarKeys(this, {ui->btnFile, ui->btnEdit, ui->btnTheme, ui->btnLanguage},
                         {ui->btnHelp, ui->btnAbout}, [this] {
                             const WidgetOverlay *overlay = m_overlayComponent.Overlay();
                             return IsBusy() || (overlay && overlay->isVisible());
                         });
    InitLanguage();
    Retranslate();

    if (WidgetOverlay *overlay = m_overlayComponent.Init(this))
        connect(overlay, &WidgetOverlay::Minimize, this, &WindowMain::onMinimizeOverlay);
    // After the overlay, so the toasts stay above it.
    CreateToaster();
    ShowWelcomePage();

    connect(ui->wdtMarkerEdit, &WidgetMarkerEdit::protocolLengthChanged, ui->wdProtocolFrame,
            &WidgetProtocolFrame::SetLength);
    connect(ui->wdtMarkerEdit, &WidgetMarkerEdit::updateProtocolFrame, this,
            &WindowMain::onUpdateProtocolFrame);

    connect(&m_documents, &DocumentController::JobStarting, this, &WindowMain::onJobStarting);
    connect(&m_documents, &DocumentController::JobFinished, this, &WindowMain::onJobFinished);
    connect(&m_documents, &DocumentController::ProgressChanged, this,
            &WindowMain::onUpdateProgress);

    m_unsaved = std::make_unique<UnsavedChanges>(*ui->wdtMarkerEdit);
    connect(m_unsaved.get(), &UnsavedChanges::UnsavedChanged, this, &WindowMain::UpdateUnsavedMark);
    m_recovery = std::make_unique<RecoveryKeeper>(
        *m_unsaved, [this] { return ui->wdtMarkerEdit->protocol; }, Platform::recoveryFolder());
}

WindowMain::~WindowMain()
{
    // A change not kept yet is written while the editor still holds it.
    m_recovery.reset();
    SavePageGeometry();
    delete m_toaster;
}

void WindowMain::SetConnectionListers(const ConnectionListers &listers)
{
    *m_listers = listers;
    ui->wdtWelcomePage->SetConnectionListers(listers);
}

void WindowMain::ShowWindow()
{
    show();
    connect(windowHandle(), &QWindow::screenChanged, this, &WindowMain::FitMinimumToScreen,
            Qt::UniqueConnection);
    ThemeManager::Instance()->Apply(this);
}

void WindowMain::OpenFileLater(const QString &path)
{
    QTimer::singleShot(0, this, [this, path = Platform::fromSystemPath(path)] {
        AfterRecoveryOffer([this, path] {
            // Only recovered changes can be there: they are not dropped unasked.
            if (AskSaveChanges(tr("There are some unsaved changes.\n"
                                  "Are you sure to load profile without saving?"),
                               tr("Save and load"), tr("Load without saving")))
                HandleLoadResult(LoadProfile(path));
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
    ui->wdtWelcomePage->Retranslate();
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

bool WindowMain::HasUnsavedChanges() const
{
    return m_unsaved->IsUnsaved();
}

int WindowMain::ShowModal(WidgetOverlayContent *content, bool closable, const QString &title)
{
    const DocumentController::WaitScope wait(m_documents);
    return ShowOverlayModal(this, content, closable, title);
}

QString WindowMain::ErrorsText(const QSet<QString> &errors)
{
    return Protocol::ErrorsText(errors, WindowText);
}

// Pages and geometry

void WindowMain::ShowWelcomePage()
{
    ui->btnFile->hide();
    ui->btnEdit->hide();
    ui->swdMain->setCurrentIndex(0);
    FitMinimumToScreen(WindowScreen());
    if (!RestoreWelcomeGeometry()) {
        const QSize minimum = minimumSize();
        resize(minimum);
        QScreen *screen = QGuiApplication::primaryScreen();
        const QPoint centre = screen ? screen->availableGeometry().center() : QPoint();
        move(centre.x() - minimum.width() / 2, centre.y() - minimum.height() / 2);
        KeepOnScreen();
    }
    connect(ui->wdtWelcomePage, &WidgetOverlayContent::Closed, this,
            &WindowMain::onWelcomePageAccept);
    connect(ui->wdtWelcomePage, &DialogNewProtocol::LoadClicked, this, &WindowMain::onLoadClicked);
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
    ui->btnFile->show();
    ui->btnEdit->show();
    ui->swdMain->setCurrentIndex(1);
    FitMinimumToScreen(WindowScreen());
    if (!RestoreMainGeometry())
        showMaximized();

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
}

bool WindowMain::RestoreWindowLayout(const QString &geometryKey, const QString &stateKey)
{
    const auto settings = m_settings.Open();
    if (!SettingsContains(*settings, geometryKey))
        return false;
    const QByteArray geometry = StoredValue(*settings, geometryKey).toByteArray();
    if (restoreGeometry(geometry) && !isMaximized() && !isFullScreen()) {
        // Qt keeps room for a system caption above the window: this one has none.
        const QRect normal = StoredNormalGeometry(geometry);
        if (normal.isValid())
            setGeometry(normal);
        KeepOnScreen();
    }
    restoreState(StoredValue(*settings, stateKey).toByteArray(), 0);
    return true;
}

void WindowMain::KeepOnScreen()
{
    QScreen *home = WindowScreen();
    QScreen *screen = home ? home->virtualSiblingAt(geometry().center()) : nullptr;
    if (!screen)
        screen = home;
    if (!screen)
        return;
    // A size stored at another scale or on a larger screen: as large as the screen has room
    // for, as at the first start.
    FitMinimumToScreen(screen);
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize fitted = size().boundedTo(area.size() - frame);
    if (fitted != size())
        resize(fitted);
    move(pos() + ShiftInto(frameGeometry(), area));
}

void WindowMain::FitMinimumToScreen(QScreen *screen)
{
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    setMinimumSize(m_designMinimum.boundedTo(room));
    // The welcome page is a page of the stack even behind the editor: its minimum counts too.
    const QSize pageRoom(room.width(), room.height() - ui->wdtTitlebar->minimumHeight());
    ui->wdtWelcomePage->setMinimumSize(m_welcomeMinimum.boundedTo(pageRoom));
}

QScreen *WindowMain::WindowScreen() const
{
    return windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
}

void WindowMain::SaveWindowLayout(const QString &geometryKey, const QString &stateKey,
                                  QVariantMap values)
{
    // One write for all: each write syncs the store to disk, and closing waits for it.
    values.insert(geometryKey, saveGeometry());
    values.insert(stateKey, saveState(0));
    m_settings.SetValues(values);
}

bool WindowMain::RestoreWelcomeGeometry()
{
    ui->wdtWelcomePage->RestoreSplitter();
    return RestoreWindowLayout(SettingsKey::WelcomePageGeometry, SettingsKey::WelcomePageState);
}

bool WindowMain::RestoreMainGeometry()
{
    ui->wdtMarkerEdit->RestoreGeometry();
    if (!RestoreWindowLayout(SettingsKey::WindowMainGeometry, SettingsKey::WindowMainState))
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
    SaveWindowLayout(SettingsKey::WelcomePageGeometry, SettingsKey::WelcomePageState,
                     ui->wdtWelcomePage->SplitterValues());
}

void WindowMain::SaveMainGeometry()
{
    SaveWindowLayout(SettingsKey::WindowMainGeometry, SettingsKey::WindowMainState,
                     ui->wdtMarkerEdit->GeometryValues());
}

// Opening and loading

bool WindowMain::OpenProfile()
{
    QFileDialog dialog(this, tr("Load profile"), LastPath(),
                       tr("Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOptions(m_fileDialogOptions);
    dialog.setProxyModel(new LocaleFileModel(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    return HandleLoadResult(LoadProfile(path));
}

void WindowMain::onJobStarting(DocumentController::Job job)
{
    const QString title = job == DocumentController::LoadJob ? tr("Loading profile")
                                                             : tr("Saving composition");
    m_progress = new DialogProgress(this, tr("Please wait..."));
    OverlayComponent::Show(this, m_progress, false, title, false);
    OverlayComponent::Wait(this);
}

void WindowMain::onJobFinished()
{
    if (m_progress)
        m_progress->Positive();
}

int WindowMain::LoadProfile(const QString &path)
{
    return m_documents.Load(path);
}

void WindowMain::onUpdateProgress(double value)
{
    WidgetOverlay *overlay = m_overlayComponent.Overlay();
    if (!overlay)
        return;
    // Reports that come after the progress dialog was replaced are dropped.
    if (auto *progress = qobject_cast<DialogProgress *>(overlay->Content()))
        progress->SetProgress(value);
}

bool WindowMain::HandleLoadResult(int result)
{
    if (result == -1) {
        onShowToast(tr("Unable to load file."), ToastWarning);
        return false;
    }
    if (result != 1)
        return false;

    Protocol profile = m_documents.TakeLoadedProfile();
    if (profile.commonData.deviceType == DeviceType::Unset) {
        if (!AskDeviceType(profile))
            return false;
    }
    onShowToast(tr("File loaded succesfully."), ToastSuccess);
    ShowProfile(std::move(profile));
    return true;
}

bool WindowMain::AskDeviceType(Protocol &profile)
{
    QPointer<DialogDevicePick> pick = new DialogDevicePick(this);
    pick->SetExcludedClasses({DeviceType::TrafficLightUnit}); // no choice here
    if (ui->swdMain->currentWidget() == ui->pageStart)
        pick->SetAnimateOnClose(false);
    if (ShowModal(pick, false, tr("Choose device type")) != WidgetOverlayContent::DialogPositive
        || !pick)
        return false;
    profile.commonData.deviceType = pick->SelectedDeviceClass();
    profile.commonData.trafficLights = pick->SelectedTrafficLights();
    return true;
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
}

void WindowMain::onLoadClicked(DialogNewProtocol *dialog)
{
    if (m_documents.IsJobRunning())
        return;
    QPointer<DialogNewProtocol> guard = dialog;
    if (OpenProfile() && guard && guard != ui->wdtWelcomePage)
        guard->Positive();
}

void WindowMain::on_actionOpen_triggered()
{
    if (IsBusy())
        return;
    if (AskSaveChanges(tr("There are some unsaved changes.\n"
                          "Are you sure to load profile without saving?"),
                       tr("Save and load"), tr("Load without saving")))
        OpenProfile();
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
    if (IsBusy() || !event->mimeData()->hasUrls())
        return;
    const QList<QUrl> urls = event->mimeData()->urls().mid(0, MaxDroppedUrls);
    for (const QUrl &url : urls) {
        const QString path = Platform::fromSystemPath(url.toLocalFile());
        if (Protocol::IsProfileFile(path) && HandleLoadResult(LoadProfile(path)))
            break;
    }
}

// New profiles and built-in profiles

void WindowMain::on_actionNew_triggered()
{
    if (IsBusy())
        return;
    if (AskSaveChanges(tr("There are some unsaved changes.\n"
                          "Are you sure to create new profile without saving?"),
                       tr("Save and create"), tr("Create without saving")))
        NewProfile();
}

void WindowMain::NewProfile()
{
    QPointer<DialogNewProtocol> dialog = new DialogNewProtocol(this);
    dialog->SetConnectionListers(*m_listers);
    dialog->SetSettingsStore(m_settings);
    connect(dialog, &DialogNewProtocol::LoadClicked, this, &WindowMain::onLoadClicked);
    const int state = ShowModal(dialog, true, tr("New profile"));
    if (dialog)
        onWelcomePageAccept(static_cast<WidgetOverlayContent::DialogState>(state), dialog);
}

void WindowMain::onWelcomePageAccept(WidgetOverlayContent::DialogState state,
                                     WidgetOverlayContent *dialog)
{
    auto *chooser = qobject_cast<DialogNewProtocol *>(dialog);
    if (!chooser)
        return;
    if (state != WidgetOverlayContent::DialogPositive) {
        if (chooser == ui->wdtWelcomePage)
            close();
        return;
    }
    switch (chooser->Choice()) {
    case DialogNewProtocol::ChoiceOwnProfile: {
        const DeviceType type = DeviceTypes::At(chooser->SelectedRow());
        ShowProfile(NewOwnProfile(type.deviceClass, type.trafficLights));
        break;
    }
    case DialogNewProtocol::ChoicePredefined:
        LoadPredefinedProfile(chooser->SelectedRow());
        break;
    default:
        // Loaded from the dialog: ShowProfile has shown it already.
        break;
    }
}

bool WindowMain::LoadPredefinedProfile(int row)
{
    const PredefinedProfiles::Entry entry = PredefinedProfiles::At(row);
    if (entry.first.isEmpty() || entry.second.isEmpty()) {
        qCWarning(lcApp) << "No built-in profile in row" << row;
        return false;
    }
    Protocol profile(DeviceType::Unset, false);
    if (!profile.LoadPredefined(entry.second, row, nullptr)) {
        qCWarning(lcApp) << "Cannot load the built-in profile" << entry.first;
        return false;
    }
    if (!AskDeviceType(profile))
        return false;
    ShowProfile(std::move(profile));
    return true;
}

// Unsaved changes and closing

bool WindowMain::AskSaveChanges(const QString &question, const QString &saveText,
                                const QString &discardText)
{
    // Text still being typed is a change too.
    ui->wdtMarkerEdit->EndTextMacro();
    if (!HasUnsavedChanges())
        return true;
    auto *dialog = new DialogQuestion(this, question, saveText, DialogQuestion::IconQuestion,
                                      discardText, tr("Cancel"));
    // Discarding takes the explicit answer; the close button keeps the work, as Cancel does.
    dialog->SetCloseButtonState(WidgetOverlayContent::DialogNeutral);
    switch (ShowModal(dialog, true, tr("Unsaved changes"))) {
    case WidgetOverlayContent::DialogPositive:
        return SaveProfile();
    case WidgetOverlayContent::DialogNegative:
        return true;
    default:
        return false;
    }
}

bool WindowMain::AskToClose()
{
    return AskSaveChanges(tr("There are some unsaved changes.\n"
                             "Are you sure to close application without saving?"),
                          tr("Save and exit"), tr("Exit without saving"));
}

void WindowMain::closeEvent(QCloseEvent *event)
{
    // A worker still reports to the window, or a dialog is awaited: not now.
    if (IsBusy()) {
        event->ignore();
        return;
    }
    if (!std::exchange(m_closeAnswered, false) && !AskToClose()) {
        event->ignore();
        return;
    }
    if (ui->swdMain->currentIndex() == 1)
        SaveMainGeometry();
    // Saved, given up or none: a clean close keeps no recovery copy.
    m_recovery->Discard();
    event->accept();
}

void WindowMain::onCommitDataRequest(QSessionManager &manager)
{
    // Text still being typed is a change too.
    ui->wdtMarkerEdit->EndTextMacro();
    if (!HasUnsavedChanges()) {
        // Nothing to lose: the session may end now, and the system may end the program
        // without tearing its window down.
        SavePageGeometry();
        return;
    }
    // The system waits for the answer: refuse at once, with the reason, and ask afterwards.
    // Windows lets no input through to the program until interaction is allowed again.
    // The system may end the program before the question is answered.
    m_recovery->KeepNow(true);
    manager.allowsInteraction();
    manager.cancel();
    Platform::holdSessionEnd(winId(), tr("The profile has unsaved changes."));
    if (!std::exchange(m_sessionEndQueued, true))
        QTimer::singleShot(0, this, &WindowMain::AskBeforeSessionEnd);
}

void WindowMain::AskBeforeSessionEnd()
{
    // Another dialog is awaited: its caller goes on, and the user ends the session again.
    const bool close = !IsBusy() && AskToClose();
    Platform::releaseSessionEnd(winId());
    m_sessionEndQueued = false;
    if (close) {
        m_closeAnswered = true;
        this->close();
    }
}

// Sending

void WindowMain::on_wdtMarkerEdit_SendClicked()
{
    if (IsBusy())
        return;
    // A display that hangs the link, or a send that ends the program, loses nothing.
    m_recovery->KeepNow();
    const Protocol profile = ui->wdtMarkerEdit->protocol;
    const QSet<QString> errors = profile.Validate();
    if (!errors.isEmpty()) {
        auto *question =
            new DialogQuestion(this, ErrorsText(errors), tr("OK"), DialogQuestion::IconWarning);
        ShowModal(question, true, tr("Protocol error"));
        return;
    }
    QPointer<DialogSendProtocol> dialog = new DialogSendProtocol(this, *m_listers);
    if (ShowModal(dialog, true, tr("Send protocol")) != WidgetOverlayContent::DialogPositive
        || !dialog)
        return;
    try {
        DataSender *sender = dialog->GetConnection().SendThrough(
            [&profile](Device *device) { return Communication::SendProtocol(device, profile); });
        connect(sender, &DataSender::finished, this, &WindowMain::onFinished);
        connect(sender, &DataSender::error, this, &WindowMain::onFinished);
    } catch (const GeneralException &exception) {
        onShowToast(exception.GetMessage(), ToastWarning);
    }
}

void WindowMain::onFinished(DataSender *sender)
{
    switch (sender->state) {
    case DataSender::Success:
        onShowToast(tr("Sending finished succesfully."), ToastSuccess);
        break;
    case DataSender::Error:
        onShowToast(tr("An error occured during sending"), ToastWarning);
        break;
    case DataSender::Canceled:
        onShowToast(tr("Sending canceled"), ToastInformation);
        break;
    default:
        break;
    }
}

// The frame view

void WindowMain::onUpdateProtocolFrame(QVector<FrameNode> markers)
{
    FillProtocolFrame(markers);
    CheckFrameOverlaps(markers);
}

void WindowMain::FillProtocolFrame(QVector<FrameNode> nodes)
{
    // The view changes its height with each lane it drops and adds back; each splitter resize
    // would lay out the whole editor again for a height the user never sees.
    const bool nested = std::exchange(m_fillingFrame, true);
    ui->wdProtocolFrame->ClearNodes();
    for (const FrameNode &node : qAsConst(nodes))
        ui->wdProtocolFrame->AddNode(node);
    m_fillingFrame = nested;
}

void WindowMain::CheckFrameOverlaps(QVector<FrameNode> nodes)
{
    ui->wdProtocolFrame->SetWarnings(FrameOverlapWarnings(nodes, WindowText));
}

void WindowMain::on_wdProtocolFrame_Click(FrameNode::ProtocolNode index)
{
    ui->wdtMarkerEdit->SelectMarker(static_cast<Marker>(index));
}

void WindowMain::on_wdProtocolFrame_HeightChanged(int height)
{
    m_framePaneHeight = height;
    if (!m_fillingFrame) {
        ApplyFramePaneHeight();
        return;
    }
    // Before the frame is painted: queued calls run ahead of the low-priority update request.
    if (!std::exchange(m_framePaneQueued, true)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_framePaneQueued = false;
                ApplyFramePaneHeight();
            },
            Qt::QueuedConnection);
    }
}

void WindowMain::ApplyFramePaneHeight()
{
    const int height = std::exchange(m_framePaneHeight, -1);
    if (height >= 0)
        ui->splitterTop->setSizes({height + FramePaneExtra});
}

// Saving

void WindowMain::on_actionSave_triggered()
{
    if (!IsBusy())
        SaveProfile();
}

void WindowMain::on_actionSaveAs_triggered()
{
    if (!IsBusy())
        SaveProfileAs();
}

bool WindowMain::SaveProfile()
{
    const QString path = ui->wdtMarkerEdit->protocol.filePath;
    if (!path.isEmpty())
        return SaveProfileToFile(path);
    return SaveProfileAs();
}

bool WindowMain::SaveProfileAs()
{
    QString start = ui->wdtMarkerEdit->protocol.filePath;
    if (start.isEmpty()) {
        start = LastPath();
        const QString name =
            ui->wdtMarkerEdit->protocol.GetValue(FieldName, MarkerNone, 0).toString();
        if (!name.isEmpty())
            start = LastPath() + QLatin1Char('/') + name + QStringLiteral(" - ") + tr("profile");
    }
    QFileDialog dialog(this, QStringLiteral("Save as"), start, tr("Dalmix3 file (*.zepdx3)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(m_fileDialogOptions);
    dialog.setProxyModel(new LocaleFileModel(&dialog));
    // Qt's own dialog adds no suffix: the overwrite question is then about the final name.
    dialog.setDefaultSuffix(Protocol::FileSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    // A name with another suffix still becomes a file that Open and drops take; one that ends
    // in the profile suffix is taken as it stands.
    if (!Protocol::IsProfileFile(path)) {
        path += QLatin1Char('.') + Protocol::FileSuffix;
        if (QFileInfo::exists(path) && !AskReplaceFile(path))
            return false;
    }
    SetLastPathFromFile(path);
    const bool saved = SaveProfileToFile(path);
    if (saved)
        ui->wdtMarkerEdit->protocol.filePath = path;
    return saved;
}

bool WindowMain::AskReplaceFile(const QString &path)
{
    auto *question = new DialogQuestion(
        this, tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
        tr("Replace"), DialogQuestion::IconWarning, tr("Cancel"));
    return ShowModal(question, true, tr("Save as")) == WidgetOverlayContent::DialogPositive;
}

bool WindowMain::SaveProfileToFile(const QString &path)
{
    if (m_documents.IsJobRunning())
        return false;
    const QSet<QString> errors = Protocol(ui->wdtMarkerEdit->protocol).Validate();
    if (!errors.isEmpty()) {
        auto *question = new DialogQuestion(this, ErrorsText(errors), tr("Save anyway"),
                                            DialogQuestion::IconWarning, tr("Cancel"));
        if (ShowModal(question, true, tr("Protocol error")) != WidgetOverlayContent::DialogPositive)
            return false;
    }

    const bool saved = m_documents.Save(path, ui->wdtMarkerEdit->protocol);
    if (saved) {
        ui->wdtMarkerEdit->ClearUndo();
        m_unsaved->SetSaved();
        onShowToast(tr("Profile saved succesfully"), ToastSuccess);
    } else {
        onShowToast(tr("Profile saving failed"), ToastWarning);
    }
    return saved;
}
