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
#include "app/unsavedchanges.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/recoverychoice.h"
#include "model/devicetype.h"
#include "model/recoveryrecord.h"
#include "model/shownname.h"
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
    bool changedSince = false;

    const RecoveryRecord &Record() const { return found.record; }
    bool HasFile() const { return !Record().sourceFile.isEmpty(); }
    // The profile's own name, as its Name field has it.
    QString ProfileName() const
    {
        const QString name = ShownName(found.profileName);
        return name.isEmpty() ? QCoreApplication::translate("WindowMain", "New profile") : name;
    }
    // The file it belongs to, as the list shows it.
    QString FileName() const
    {
        return HasFile() ? ShownName(QFileInfo(Record().sourceFile).fileName())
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
    int left = 0;
    std::vector<RecoveryStore::Found> taken = m_store.TakeOrphans(&untaken, &left);
    // Left where they are, but not in silence.
    QStringList unavailable;
    for (const RecoveryStore::Untaken &file : untaken)
        unavailable.append(file.Text());
    if (!unavailable.isEmpty())
        emit ToastRequested(unavailable.join(QLatin1Char('\n')), ToastWarning);
    std::vector<Refused> refused;
    for (RecoveryStore::Found &found : taken) {
        if (found.refusal != RecoveryRecord::NotRefused) {
            qCWarning(lcApp) << "Refusing the recovery file" << found.path << ":"
                             << RefusalReason(found.refusal);
            const RecoveryRecord::Refusal refusal = found.refusal;
            refused.push_back({RecoveryStore::SetAside(std::move(found)), refusal});
            continue;
        }
        Orphan orphan;
        orphan.changedSince = found.record.SourceChanged();
        orphan.found = std::move(found);
        orphans.push_back(std::move(orphan));
    }
    m_leftText =
        left > 0
            ? QCoreApplication::translate("WindowMain",
                                          "Recovery files left for the next start to look at: %1.")
                  .arg(left)
            : QString();
    if (!refused.empty())
        TellRefused(refused);
    if (orphans.empty()) {
        if (!m_leftText.isEmpty())
            emit ToastRequested(m_leftText, ToastInformation);
        return false;
    }
    std::stable_sort(orphans.begin(), orphans.end(), [](const Orphan &a, const Orphan &b) {
        return a.Record().time > b.Record().time;
    });
    return orphans.size() == 1 ? AskOne(orphans.front()) : AskAmong(orphans);
}

bool RecoveryFlow::AskOne(Orphan &orphan)
{
    QString text =
        QCoreApplication::translate("WindowMain", "Recover the unsaved changes of %1 from %2?")
            .arg(orphan.Name(), KeptTime(orphan.Record().time));
    if (orphan.changedSince)
        text += QLatin1Char('\n')
                + QCoreApplication::translate("WindowMain", "The file was changed since then.");
    if (!m_leftText.isEmpty())
        text += QLatin1Char('\n') + m_leftText;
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
    if (answer == WidgetOverlayContent::DialogPositive)
        return Recover(orphan);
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
        rows.append({orphan.ProfileName(), file,
                     ShownName(QDir::toNativeSeparators(orphan.Record().sourceFile)),
                     KeptTime(orphan.Record().time)});
    }
    auto *choice = new RecoveryChoice(m_dialogParent, rows, m_leftText);
    connect(choice, &RecoveryChoice::DiscardRequested, this, [this, &orphans, choice](int row) {
        Orphan &orphan = orphans.at(size_t(row));
        // Said, as the row goes from the screen and from a screen reader's list.
        emit ToastRequested(QCoreApplication::translate(
                                "WindowMain", "The unsaved changes of %1 from %2 were discarded.")
                                .arg(orphan.Name(), KeptTime(orphan.Record().time)),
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
        && size_t(chosen) < orphans.size())
        return Recover(orphans.at(size_t(chosen)));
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

bool RecoveryFlow::Recover(Orphan &orphan)
{
    qCInfo(lcApp) << "Recovering the unsaved changes of" << orphan.found.path;
    // Read again: the question kept only what it showed.
    Protocol profile(DeviceType::Unset, false);
    RecoveryRecord::Refusal refusal = RecoveryRecord::Garbled;
    if (!RecoveryStore::Load(orphan.found, profile, &refusal)) {
        qCWarning(lcApp) << "Refusing the recovery file" << orphan.found.path << ":"
                         << RefusalReason(refusal);
        TellRefused({{RecoveryStore::SetAside(std::move(orphan.found)), refusal}});
        return false;
    }
    emit Recovered(profile);
    if (orphan.changedSince)
        m_changedOriginal = orphan.Record().sourceFile;
    // After the profile is in: from now on this copy keeps it, in a file of its own.
    m_store.Adopt(std::move(orphan.found));
    m_unsaved.SetRecovered();
    m_keeper.KeepNow();
    return true;
}

void RecoveryFlow::TellRefused(const std::vector<Refused> &refused)
{
    QString text;
    if (refused.size() == 1) {
        text = QCoreApplication::translate(
                   "WindowMain", "The unsaved changes of a recovery file cannot be recovered: %1.\n"
                                 "The file was set aside as %2.")
                   .arg(RefusalReason(refused.front().refusal),
                        ShownName(QDir::toNativeSeparators(refused.front().aside)));
    } else {
        // All in one message, the first few by name: a folder of hundreds is not a list to read.
        constexpr int Named = 10;
        QStringList lines;
        lines << QCoreApplication::translate(
                     "WindowMain",
                     "Recovery files whose unsaved changes cannot be recovered: %1. They were set "
                     "aside in %2:")
                     .arg(refused.size())
                     .arg(ShownName(QDir::toNativeSeparators(
                         QFileInfo(refused.front().aside).absolutePath())));
        for (size_t i = 0; i < refused.size() && i < size_t(Named); ++i)
            lines << QStringLiteral("%1: %2").arg(ShownName(
                                                      QFileInfo(refused.at(i).aside).fileName()),
                                                  RefusalReason(refused.at(i).refusal));
        if (refused.size() > size_t(Named))
            lines << QCoreApplication::translate("WindowMain", "And %1 more.")
                         .arg(int(refused.size()) - Named);
        text = lines.join(QLatin1Char('\n'));
    }
    auto *message = new DialogQuestion(m_dialogParent, text,
                                       QCoreApplication::translate("WindowMain", "OK"),
                                       DialogQuestion::IconWarning);
    m_ask(message, QCoreApplication::translate("WindowMain", "Unsaved changes"));
}
