// The title-bar menus of the main window and the handlers of their actions and buttons.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "app/logging.h"
#include "app/titlebarkeys.h"
#include "dialogs/connectionlisters.h"
#include "dialogs/dialogabout.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialogpreferences.h"
#include "platform/datafolders.h"
#include "platform/documentopener.h"
#include "ui/menupopup.h"
#include "ui/settings.h"
#include "ui/settingsstore.h"
#include "ui/thememanager.h"

namespace {

// Help's last resort when no manual is found.
const QString MakerWebPage = QStringLiteral("https://www.telva.pl/");

} // namespace

void WindowMain::ShowMenu(QToolButton *button, const QList<QAction *> &actions, bool tint)
{
    MenuPopup menu(this);
    for (QAction *action : actions) {
        if (tint)
            ThemeManager::Instance()->UpdateIcon(action, ThemeManager::TintNormal);
        menu.addAction(action);
    }
    m_titleBarKeys->WatchMenu(&menu, button);
    menu.Exec(button->mapToGlobal(QPoint(0, button->height() + button->y())));
}

void WindowMain::on_btnFile_clicked()
{
    ShowMenu(ui->btnFile,
             {ui->actionNew, ui->actionOpen, ui->actionSave, ui->actionSaveAs,
              ui->actionDisplaySettings, ui->actionPreferences},
             true);
}

void WindowMain::on_btnEdit_clicked()
{
    // What is being typed is a step to undo.
    ui->wdtMarkerEdit->EndTextMacro();
    ui->actionUndo->setEnabled(ui->wdtMarkerEdit->CanUndo());
    ui->actionRedo->setEnabled(ui->wdtMarkerEdit->CanRedo());
    ShowMenu(ui->btnEdit, {ui->actionUndo, ui->actionRedo}, true);
}

void WindowMain::on_btnTheme_clicked()
{
    ShowMenu(ui->btnTheme, {ui->actionThemeLight, ui->actionThemeDark}, true);
}

void WindowMain::on_btnLanguage_clicked()
{
    // The flag keeps its colours.
    ShowMenu(ui->btnLanguage, {ui->actionEnglish}, false);
}

void WindowMain::SetTheme(int theme)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ThemeManager::Instance()->SetTheme(theme, this, &m_settings);
    QGuiApplication::restoreOverrideCursor();
}

void WindowMain::on_actionThemeLight_triggered()
{
    SetTheme(ThemeManager::ThemeLight);
}

void WindowMain::on_actionThemeDark_triggered()
{
    SetTheme(ThemeManager::ThemeDark);
}

void WindowMain::SetInterfaceLanguage(int language)
{
    if (Language() == language)
        return;
    m_settings.SetLanguage(language);
    Retranslate();
}

void WindowMain::on_actionEnglish_triggered()
{
    SetInterfaceLanguage(LanguageEnglish);
}

void WindowMain::on_actionPolish_triggered()
{
    SetInterfaceLanguage(LanguagePolish);
}

void WindowMain::on_actionNew_triggered()
{
    if (!IsBusy())
        m_documentFlow->New();
}

void WindowMain::on_actionSave_triggered()
{
    if (!IsBusy())
        m_documentFlow->SaveProfile();
}

void WindowMain::on_actionSaveAs_triggered()
{
    if (!IsBusy())
        m_documentFlow->SaveProfileAs();
}

void WindowMain::on_actionUndo_triggered()
{
    if (!IsBusy())
        ui->wdtMarkerEdit->Undo();
}

void WindowMain::on_actionRedo_triggered()
{
    if (!IsBusy())
        ui->wdtMarkerEdit->Redo();
}

void WindowMain::on_actionDisplaySettings_triggered()
{
    if (IsBusy())
        return;
    auto *dialog = new DialogDisplaySettings(this);
    dialog->SetConnectionListers(*m_listers);
    m_documents.ShowModal(this, dialog, true, tr("Display settings"));
}

void WindowMain::on_actionPreferences_triggered()
{
    if (IsBusy())
        return;
    const int state = m_documents.ShowModal(this, new DialogPreferences(m_settings, this), true,
                                            tr("Preferences"));
    if (state != WidgetOverlayContent::DialogPositive)
        return;
    ui->wdtMarkerEdit->UpdateNumberFormat();
    ui->wdtMarkerEdit->RefreshProtocolFrame();
}

void WindowMain::on_btnAbout_clicked()
{
    if (IsBusy())
        return;
    m_documents.ShowModal(this, new DialogAbout(this), true, QString());
}

void WindowMain::OpenHelp(QList<QUrl> targets)
{
    if (targets.isEmpty()) {
        onShowToast(tr("Neither the manual nor the web page could be opened."), ToastWarning);
        return;
    }
    const QUrl target = targets.takeFirst();
    // An opener that fails, at once or when it exits, hands over to the next target.
    const auto next = [this, target, targets] {
        qCWarning(lcApp) << "Cannot open" << target.toString();
        OpenHelp(targets);
    };
    const bool handed = Platform::openWithSystem(target, this, [next](bool opened) {
        if (!opened)
            next();
    });
    if (!handed && !QDesktopServices::openUrl(target))
        next();
}

void WindowMain::on_btnHelp_clicked()
{
    // Beside the program first; an installed program keeps them in its data folder.
    const QStringList roots = Platform::dataFolderRoots(Platform::DataSearch::ProgramFolderFirst);
    const QString manuals[] = {
        QStringLiteral("manuals/Dalmix 3 ") + LanguageCode().toUpper() + QStringLiteral(".pdf"),
        QStringLiteral("manuals/Dalmix3 EN.pdf"),
    };
    QList<QUrl> targets;
    for (const QString &manual : manuals) {
        const QString path = Platform::findDataFile(manual, roots);
        if (!path.isEmpty())
            targets.append(QUrl::fromLocalFile(path));
    }
    if (targets.isEmpty())
        qCDebug(lcApp).noquote() << "No manual below" << roots.join(QStringLiteral(", "))
                                 << "- opening the web page";
    targets.append(QUrl(MakerWebPage));
    OpenHelp(targets);
}

void WindowMain::on_btnMinimize_clicked()
{
    showMinimized();
}

void WindowMain::on_btnMaximize_clicked()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void WindowMain::on_btnClose_clicked()
{
    close();
}
