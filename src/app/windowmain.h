#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QFileDialog>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QVector>

#include "app/cframelesswindow.h"
#include "app/documentcontroller.h"
#include "app/documentflow.h"
#include "app/windowplacement.h"
#include "model/framenode.h"
#include "model/protocol.h"
#include "ui/overlaycomponent.h"
#include "ui/overlayhostwindow.h"
#include "ui/toasticon.h"
#include "ui/widgetoverlaycontent.h"

struct ConnectionListers;
class AfterFirstFrame;
class DialogNewProtocol;
class QToolButton;
class RecoveryFlow;
class SendFlow;
class SessionEndGuard;
class SettingsStore;
class TitleBarKeys;
class UnsavedChanges;
class WidgetToaster;

namespace Ui {
class WindowMain;
}

// The program's one window: the welcome page, then the frame view above the profile editor,
// with the document, send and menu flows around them.
class WindowMain : public CFramelessWindow, public OverlayHostWindow
{
    Q_OBJECT

public:
    // Where the window starts: on the welcome page, or on the editor page for a profile named at
    // start (OpenFileLater), with the welcome page built only when that profile does not come.
    enum class Start { Welcome, Editor };

    // On settings, which outlives the window; the editor and the dialogs are handed it too.
    explicit WindowMain(SettingsStore &settings, QWidget *parent = nullptr,
                        Start start = Start::Welcome);
    ~WindowMain() override;

    void ShowWindow();
    // Where the send dialogs take their card and port lists from (the system's by default).
    void SetConnectionListers(const ConnectionListers &listers);
    void OpenFileLater(const QString &path);
    // Once the event loop runs, before anything else starts: offers the unsaved changes that
    // copies which did not end cleanly left in their recovery files.
    void OfferRecoveryLater();
    OverlayComponent *GetOverlayComponent() override;
    void Retranslate();
    void CreateToaster();
    WidgetToaster *Toaster() const { return m_toaster; }

    // Pages and geometry.
    void ShowWelcomePage();
    void ShowMainPage();
    // The welcome page, built on first use.
    DialogNewProtocol *WelcomePage();
    bool RestoreWelcomeGeometry();
    bool RestoreMainGeometry();
    void SaveWelcomeGeometry();
    void SaveMainGeometry();

    // The document flow's loading and saving, whose chosen profiles go to the editor.
    DocumentFlow &Documents() { return *m_documentFlow; }

    // True while a load or save runs or the window waits for one of its dialogs: the
    // document commands, drops and closing are held back meanwhile.
    bool IsBusy() const;
    // The recovery copies of the unsaved changes.
    RecoveryFlow &Recovery() { return *m_recovery; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private slots:
    void on_wdProtocolFrame_HeightChanged(int height);
    void onMinimizeOverlay();
    void on_wdtMarkerEdit_SendClicked();
    void onUpdateProtocolFrame(QVector<FrameNode> markers);
    void onShowToast(QString message, ToastIcon icon);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void onWelcomePageAccept(WidgetOverlayContent::DialogState state, WidgetOverlayContent *dialog);
    void onLoadClicked(DialogNewProtocol *dialog);
    void on_wdProtocolFrame_Click(FrameNode::ProtocolNode index);
    void on_btnTheme_clicked();
    void on_btnMinimize_clicked();
    void on_btnMaximize_clicked();
    void on_btnClose_clicked();
    void on_actionThemeLight_triggered();
    void on_actionThemeDark_triggered();
    void on_btnLanguage_clicked();
    void on_actionEnglish_triggered();
    void on_actionPolish_triggered();
    void on_btnAbout_clicked();
    void on_btnHelp_clicked();
    void on_btnFile_clicked();
    void on_btnEdit_clicked();
    void on_actionNew_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionOpen_triggered();
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    void on_actionDisplaySettings_triggered();
    void on_actionPreferences_triggered();

private:
    void StoreStartValues();
    // Hands the editor a profile whose device type is settled, with the frame view and the
    // data list to match, and leaves the welcome page for it.
    void ShowProfile(Protocol profile);
    // The frame view's boxes and its overlap warnings, for each node list the editor publishes.
    void FillProtocolFrame(QVector<FrameNode> nodes);
    void CheckFrameOverlaps(QVector<FrameNode> nodes);
    // The geometry of the page shown, as the window stores it when it goes.
    void SavePageGeometry();
    void ShowMenu(QToolButton *button, const QList<QAction *> &actions, bool tint);
    void SetTheme(int theme);
    void SetInterfaceLanguage(int language);
    // Opens the first of targets that opens, else warns.
    void OpenHelp(QList<QUrl> targets);
    void FitOverlays(const QSize &size);
    void ApplyFramePaneHeight();
    // The maximise button's icon and name follow the window state.
    void UpdateMaximizeButton();
    // The title's modified mark and the title bar's text follow the unsaved state.
    void UpdateUnsavedMark(bool unsaved);

    // Page 1 at its own geometry; the menus and keys follow with its first profile.
    void ShowEditorFirst();
    // The File and Edit menus and the document keys of the editor page.
    void EnableDocumentCommands();

    std::unique_ptr<Ui::WindowMain> ui;
    DialogNewProtocol *m_welcome = nullptr;
    // On the editor page before a profile has reached it.
    bool m_awaitingFirstProfile = false;
    AfterFirstFrame *m_startValues = nullptr;
    std::unique_ptr<ConnectionListers> m_listers;
    OverlayComponent m_overlayComponent;
    // Handed to the editor and the dialogs that keep their layout or the number format.
    SettingsStore &m_settings;
    WidgetToaster *m_toaster = nullptr;
    TitleBarKeys *m_titleBarKeys = nullptr;
    DocumentController m_documents;
    DocumentFlow *m_documentFlow = nullptr;
    // After the form: it takes the form's minimum sizes.
    WindowPlacement m_placement;
    SessionEndGuard *m_sessionEnd = nullptr;
    // The frame view's heights while it is refilled, applied to the splitter once afterwards.
    bool m_fillingFrame = false;
    bool m_framePaneQueued = false;
    int m_framePaneHeight = -1;
    std::unique_ptr<UnsavedChanges> m_unsaved;
    std::unique_ptr<RecoveryFlow> m_recovery;
    SendFlow *m_send = nullptr;
};
