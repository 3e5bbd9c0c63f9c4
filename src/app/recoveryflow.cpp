#include "app/recoveryflow.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "app/logging.h"
#include "app/recoverychoice.h"
#include "app/unsavedchanges.h"
#include "dialogs/dialogquestion.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "platform/recoveryfolder.h"

namespace {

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
            return QCoreApplication::translate("WindowMain", entry.text);
    }
    return QCoreApplication::translate("WindowMain", "the file is damaged");
}

// The date and time in the user's locale, the year in full whatever the locale's short form.
QString KeptTime(const QDateTime &time)
{
    const QLocale locale;
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), date) + QLatin1Char(' ')
           + locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace

struct RecoveryFlow::Orphan
{
    RecoveryStore::Found found;
    RecoveryRecord record;
    Protocol profile{DeviceType::Unset, false};
    bool changedSince = false;

    bool HasFile() const { return !record.sourceFile.isEmpty(); }
    // The profile's own name, as its Name field has it.
    QString ProfileName() const
    {
        const QString name = profile.commonData.name;
        return name.isEmpty() ? QCoreApplication::translate("WindowMain", "New profile") : name;
    }
    // The file it belongs to, as the list shows it.
    QString FileName() const
    {
        return HasFile() ? QFileInfo(record.sourceFile).fileName()
                         : QCoreApplication::translate("WindowMain", "not saved");
    }
    // The copy in one phrase: by its file when it has one, else by its own name.
    QString Name() const
    {
        return HasFile()
                   ? FileName()
                   : QCoreApplication::translate("WindowMain", "%1 (not saved)").arg(ProfileName());
    }
};

RecoveryFlow::RecoveryFlow(UnsavedChanges &unsaved, const Protocol &profile, const QString &folder,
                           QWidget *dialogParent, Ask ask, KeepClock &clock, QObject *parent)
    : QObject(parent)
    , m_store(folder, Platform::oldRecoveryFolder())
    , m_keeper(unsaved, profile, m_store, clock)
    , m_unsaved(unsaved)
    , m_dialogParent(dialogParent)
    , m_ask(std::move(ask))
{
    // Once for each run of failures: the user keeps editing, but knows a crash would lose it.
    connect(&m_store, &RecoveryStore::KeepFailed, this, [this](const QString &why) {
        emit ToastRequested(QCoreApplication::translate(
                                "WindowMain", "The unsaved changes cannot be kept for recovery: %1")
                                .arg(why),
                            ToastWarning);
    });
}

RecoveryFlow::~RecoveryFlow() = default;

void RecoveryFlow::OfferLater()
{
    m_offering = true;
    QTimer::singleShot(0, this, [this] {
        m_recovered = Offer();
        m_offering = false;
        const auto waiting = std::exchange(m_afterOffer, {});
        for (const auto &run : waiting)
            run(m_recovered);
    });
}

void RecoveryFlow::AfterOffer(std::function<void(bool)> run)
{
    if (m_offering)
        m_afterOffer.push_back(std::move(run));
    else
        run(m_recovered);
}

void RecoveryFlow::KeepNow(bool wait)
{
    m_keeper.KeepNow(wait);
}

void RecoveryFlow::Discard()
{
    m_keeper.Discard();
}

bool RecoveryFlow::MaySaveOnto(const QString &path)
{
    if (m_changedOriginal.isEmpty()
        || QFileInfo(path).absoluteFilePath() != QFileInfo(m_changedOriginal).absoluteFilePath())
        return true;
    auto *question = new DialogQuestion(
        m_dialogParent,
        QCoreApplication::translate(
            "WindowMain",
            "%1 was changed after the recovered changes were kept.\nDo you want to replace it?"),
        QCoreApplication::translate("WindowMain", "Replace"), DialogQuestion::IconWarning,
        QCoreApplication::translate("WindowMain", "Cancel"));
    question->SetMessageName(QFileInfo(path).fileName());
    if (m_ask(question, QCoreApplication::translate("WindowMain", "Save"))
        != WidgetOverlayContent::DialogPositive)
        return false;
    m_changedOriginal.clear();
    return true;
}

bool RecoveryFlow::Offer()
{
    std::vector<Orphan> orphans;
    std::vector<RecoveryStore::Untaken> untaken;
    std::vector<RecoveryStore::Found> taken = m_store.TakeOrphans(&untaken);
    // Left where they are, but not in silence.
    QStringList unavailable;
    for (const RecoveryStore::Untaken &file : untaken)
        unavailable.append(file.Text());
    if (!unavailable.isEmpty())
        emit ToastRequested(unavailable.join(QLatin1Char('\n')), ToastWarning);
    for (RecoveryStore::Found &found : taken) {
        Orphan orphan;
        RecoveryRecord::Refusal refusal = RecoveryRecord::Garbled;
        if (found.tooLarge || !RecoveryRecord::FromBytes(found.bytes, orphan.record, &refusal)) {
            Refuse(std::move(found), RefusalReason(refusal));
            continue;
        }
        if (!orphan.record.Restore(orphan.profile)) {
            Refuse(std::move(found), RefusalReason(RecoveryRecord::NoProfile));
            continue;
        }
        orphan.changedSince = orphan.record.SourceChanged();
        orphan.found = std::move(found);
        orphans.push_back(std::move(orphan));
    }
    if (orphans.empty())
        return false;
    std::stable_sort(orphans.begin(), orphans.end(), [](const Orphan &a, const Orphan &b) {
        return a.record.time > b.record.time;
    });
    return orphans.size() == 1 ? AskOne(orphans.front()) : AskAmong(orphans);
}

bool RecoveryFlow::AskOne(Orphan &orphan)
{
    QString text =
        QCoreApplication::translate("WindowMain", "Recover the unsaved changes of %1 from %2?")
            .arg(orphan.Name(), KeptTime(orphan.record.time));
    if (orphan.changedSince)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("WindowMain", "The file was changed since then.");
    auto *question = new DialogQuestion(m_dialogParent, text,
                                        QCoreApplication::translate("WindowMain", "Recover"),
                                        DialogQuestion::IconQuestion,
                                        QCoreApplication::translate("WindowMain", "Discard"),
                                        QCoreApplication::translate("WindowMain", "Later"));
    // Only the button says to discard; closing the question keeps the file, as Later does.
    question->SetCloseButtonState(WidgetOverlayContent::DialogNeutral);
    // A question torn down unanswered (the program ends on a signal) keeps the file too.
    std::optional<int> answer;
    connect(question, &WidgetOverlayContent::Closed, this,
            [&answer](WidgetOverlayContent::DialogState state) { answer = state; });
    m_ask(question, QCoreApplication::translate("WindowMain", "Unsaved changes"));
    if (answer == WidgetOverlayContent::DialogPositive) {
        Recover(orphan);
        return true;
    }
    if (answer == WidgetOverlayContent::DialogNegative)
        DiscardOrphan(orphan);
    return false;
}

bool RecoveryFlow::AskAmong(std::vector<Orphan> &orphans)
{
    QVector<RecoveryChoice::Row> rows;
    for (const Orphan &orphan : orphans) {
        QString file = orphan.FileName();
        if (orphan.changedSince)
            file = QCoreApplication::translate("WindowMain", "%1 (changed since)").arg(file);
        rows.append({orphan.ProfileName(), file, QDir::toNativeSeparators(orphan.record.sourceFile),
                     KeptTime(orphan.record.time)});
    }
    auto *choice = new RecoveryChoice(m_dialogParent, rows);
    connect(choice, &RecoveryChoice::DiscardRequested, this, [this, &orphans, choice](int row) {
        Orphan &orphan = orphans.at(size_t(row));
        // Said, as the row goes from the screen and from a screen reader's list.
        emit ToastRequested(QCoreApplication::translate(
                                "WindowMain", "The unsaved changes of %1 from %2 were discarded.")
                                .arg(orphan.Name(), KeptTime(orphan.record.time)),
                            ToastInformation);
        DiscardOrphan(orphan);
        orphans.erase(orphans.begin() + row);
        choice->RemoveRow(row);
    });
    std::optional<int> answer;
    int chosen = -1;
    connect(choice, &WidgetOverlayContent::Closed, this,
            [&answer, &chosen, choice](WidgetOverlayContent::DialogState state) {
                answer = state;
                chosen = choice->CurrentRow();
            });
    m_ask(choice, QCoreApplication::translate("WindowMain", "Unsaved changes"));
    if (answer == WidgetOverlayContent::DialogPositive && chosen >= 0
        && size_t(chosen) < orphans.size()) {
        Recover(orphans.at(size_t(chosen)));
        return true;
    }
    if (answer == WidgetOverlayContent::DialogNegative) {
        for (Orphan &orphan : orphans)
            DiscardOrphan(orphan);
    }
    return false;
}

void RecoveryFlow::DiscardOrphan(Orphan &orphan)
{
    qCInfo(lcApp).noquote() << "Discarding the unsaved changes of" << orphan.Name() << "kept in"
                            << orphan.found.path;
    RecoveryStore::Discard(std::move(orphan.found));
}

void RecoveryFlow::Recover(Orphan &orphan)
{
    qCInfo(lcApp) << "Recovering the unsaved changes of" << orphan.found.path;
    emit Recovered(orphan.profile);
    if (orphan.changedSince)
        m_changedOriginal = orphan.record.sourceFile;
    // After the profile is in: from now on this copy keeps it, in a file of its own.
    m_store.Adopt(std::move(orphan.found));
    m_unsaved.SetRecovered();
    m_keeper.KeepNow();
}

void RecoveryFlow::Refuse(RecoveryStore::Found found, const QString &reason)
{
    qCWarning(lcApp) << "Refusing the recovery file" << found.path << ":" << reason;
    const QString aside = RecoveryStore::SetAside(std::move(found));
    auto *message = new DialogQuestion(
        m_dialogParent,
        QCoreApplication::translate(
            "WindowMain", "The unsaved changes of a recovery file cannot be recovered: %1.\n"
                          "The file was set aside as %2.")
            .arg(reason, QDir::toNativeSeparators(aside)),
        QCoreApplication::translate("WindowMain", "OK"), DialogQuestion::IconWarning);
    m_ask(message, QCoreApplication::translate("WindowMain", "Unsaved changes"));
}
