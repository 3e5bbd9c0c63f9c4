#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QString>

#include "app/keepclock.h"
#include "app/recoverykeeper.h"
#include "app/recoverystore.h"
#include "model/protocol.h"
#include "model/recoveryrecord.h"
#include "ui/toasticon.h"

class QWidget;
class UnsavedChanges;
class WidgetOverlayContent;

// The recovery copies of a window's editor: keeps its unsaved changes in a copy of its own, and
// offers at the start the changes that copies which did not end cleanly left behind. Shows its
// questions through ask; the profile to recover goes out through Recovered.
class RecoveryFlow : public QObject
{
    Q_OBJECT

public:
    // Shows content in the window with that title and returns its answer.
    using Ask = std::function<int(WidgetOverlayContent *content, const QString &title)>;

    // Keeps profile (the editor's) while unsaved has changes; the questions are made as
    // children of dialogParent.
    RecoveryFlow(UnsavedChanges &unsaved, const Protocol &profile, const QString &folder,
                 QWidget *dialogParent, Ask ask, KeepClock &clock = KeepClock::System(),
                 QObject *parent = nullptr);
    ~RecoveryFlow() override;

    // Once the event loop runs, before anything else starts: offers the changes found.
    void OfferLater();
    // Runs run once the start's question is answered (at once without one); recovered says
    // whether changes from a recovery file went to the editor.
    void AfterOffer(std::function<void(bool recovered)> run);

    // Writes the copy now when there are unsaved changes; with wait, returns once written.
    void KeepNow(bool wait = false);
    // The changes were given up: the copy goes.
    void Discard();
    // Whether the editor's profile may be saved onto path: asks first when path is the file
    // that recovered changes came from and another hand changed it since they were kept.
    bool MaySaveOnto(const QString &path);

    RecoveryStore &Store() { return m_store; }

signals:
    // The changes of a recovery file, for the editor.
    void Recovered(const Protocol &profile);
    void ToastRequested(const QString &message, ToastIcon icon);

private:
    struct Orphan;
    // A file that cannot be recovered, and the name it was set aside as.
    struct Refused
    {
        QString aside;
        RecoveryRecord::Refusal refusal;
    };

    // Offers what it finds; true when changes went to the editor.
    bool Offer();
    bool AskOne(Orphan &orphan);
    bool AskAmong(std::vector<Orphan> &orphans);
    // False when the file no longer loads: then it is set aside and told.
    bool Recover(Orphan &orphan);
    // Tells in one message which files were set aside, and why.
    void TellRefused(const std::vector<Refused> &refused);
    // The orphan's file goes, with a line in the log.
    static void DiscardOrphan(Orphan &orphan);

    RecoveryStore m_store;
    RecoveryKeeper m_keeper;
    UnsavedChanges &m_unsaved;
    QWidget *m_dialogParent;
    Ask m_ask;
    bool m_offering = false;
    bool m_recovered = false;
    std::vector<std::function<void(bool)>> m_afterOffer;
    // The recovered changes' file, when it changed after they were kept: asked about before
    // the first save onto it.
    QString m_changedOriginal;
    // How many files the start left for the next, in words; empty for none.
    QString m_leftText;
};
