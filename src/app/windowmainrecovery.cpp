// The main window's side of the recovery copies: the unsaved state shown in the title, and the
// start's offer of the changes that a copy which did not end cleanly left behind.

#include "ui_windowmain.h"
#include "windowmain.h"

#include <utility>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimer>

#include "app/logging.h"
#include "app/recoverykeeper.h"
#include "app/unsavedchanges.h"
#include "dialogs/dialogquestion.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "platform/appnames.h"

namespace {

// Far above any profile's record; a larger file is not read into memory.
constexpr qint64 MaxRecoveryFileSize = 16 * 1024 * 1024;

struct RefusalText
{
    RecoveryRecord::Refusal refusal;
    const char *text;
};

const RefusalText RefusalTexts[] = {
    {RecoveryRecord::Truncated, QT_TRANSLATE_NOOP("WindowMain", "the file is incomplete")},
    {RecoveryRecord::Garbled, QT_TRANSLATE_NOOP("WindowMain", "the file is damaged")},
    {RecoveryRecord::OtherVersion,
     QT_TRANSLATE_NOOP("WindowMain", "the file was written by another version of the program")},
    {RecoveryRecord::NoProfile, QT_TRANSLATE_NOOP("WindowMain", "the profile in it does not load")},
};

QString RefusalReason(RecoveryRecord::Refusal refusal)
{
    for (const RefusalText &entry : RefusalTexts) {
        if (entry.refusal == refusal)
            return WindowMain::tr(entry.text);
    }
    return WindowMain::tr("the file is damaged");
}

} // namespace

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
    // As wide with the mark as without: the menus beside the title stay where they are, and an
    // undo that brings the mark back repaints the title alone, not the whole title bar.
    const QString marked = ApplicationTitle + QLatin1Char('*');
    ui->lblTitle->ensurePolished();
    ui->lblTitle->setText(marked);
    ui->lblTitle->setFixedWidth(ui->lblTitle->sizeHint().width());
    ui->lblTitle->setText(unsaved ? marked : ApplicationTitle);
}

void WindowMain::OfferRecoveryLater()
{
    m_offeringRecovery = true;
    QTimer::singleShot(0, this, [this] {
        OfferRecovery();
        m_offeringRecovery = false;
        const auto waiting = std::exchange(m_afterRecoveryOffer, {});
        for (const auto &run : waiting)
            run();
    });
}

void WindowMain::AfterRecoveryOffer(std::function<void()> run)
{
    if (m_offeringRecovery)
        m_afterRecoveryOffer.push_back(std::move(run));
    else
        run();
}

void WindowMain::OfferRecovery()
{
    std::vector<RecoveryStore::Found> found = m_recovery->Store().TakeOrphans();
    for (RecoveryStore::Found &file : found) {
        // The editor holds one profile: the others wait for the next start.
        if (OfferRecoveryFile(std::move(file)))
            break;
    }
}

bool WindowMain::OfferRecoveryFile(RecoveryStore::Found found)
{
    QFile file(found.path);
    RecoveryRecord record;
    RecoveryRecord::Refusal refusal = RecoveryRecord::Garbled;
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxRecoveryFileSize
        || !RecoveryRecord::FromBytes(file.readAll(), record, &refusal)) {
        file.close();
        RefuseRecoveryFile(std::move(found), RefusalReason(refusal));
        return false;
    }
    file.close();
    Protocol profile(DeviceType::Unset, false);
    if (!record.Restore(profile)) {
        RefuseRecoveryFile(std::move(found), RefusalReason(RecoveryRecord::NoProfile));
        return false;
    }

    const QString when = QLocale().toString(record.time.toLocalTime(), QLocale::ShortFormat);
    QString name = record.DisplayName(profile);
    if (name.isEmpty())
        name = tr("New profile");
    auto *question =
        new DialogQuestion(this, tr("Recover the unsaved changes of %1 from %2?").arg(name, when),
                           tr("Recover"), DialogQuestion::IconQuestion, tr("Discard"), tr("Later"));
    // Only the button says to discard; closing the question keeps the file, as Later does.
    question->SetCloseButtonState(WidgetOverlayContent::DialogNeutral);
    switch (ShowModal(question, true, tr("Unsaved changes"))) {
    case WidgetOverlayContent::DialogPositive:
        qCInfo(lcApp) << "Recovering the unsaved changes of" << found.path;
        ShowProfile(std::move(profile));
        // After the profile is in: from now on this copy keeps it in that file.
        m_recovery->Store().Adopt(std::move(found));
        m_unsaved->SetRecovered();
        return true;
    case WidgetOverlayContent::DialogNegative:
        RecoveryStore::Discard(std::move(found));
        return false;
    default:
        return false;
    }
}

void WindowMain::RefuseRecoveryFile(RecoveryStore::Found found, const QString &reason)
{
    qCWarning(lcApp) << "Refusing the recovery file" << found.path << ":" << reason;
    const QString aside = RecoveryStore::SetAside(std::move(found));
    auto *message =
        new DialogQuestion(this,
                           tr("The unsaved changes of a recovery file cannot be recovered: %1.\n"
                              "The file was set aside as %2.")
                               .arg(reason, QDir::toNativeSeparators(aside)),
                           tr("OK"), DialogQuestion::IconWarning);
    ShowModal(message, true, tr("Unsaved changes"));
}
