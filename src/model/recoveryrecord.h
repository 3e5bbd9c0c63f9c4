#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "model/protocol.h"

// What a recovery file keeps of an edited profile that was not saved: the profile as the
// ".zepdx3" container that saving it would write, and what is needed to offer it again (the file
// it came from, the built-in profile it is based on, its device type, when it was kept).
// Written whole with a checksum, so that a truncated or garbled file is refused as such.
struct RecoveryRecord
{
    // Why a recovery file's bytes were refused.
    enum Refusal { NotRefused, Truncated, Garbled, OtherVersion, NoProfile };

    static constexpr quint32 FormatVersion = 1;

    // The record of profile as it stands now; empty document when it has none to save.
    static RecoveryRecord FromProfile(const Protocol &profile, const QDateTime &time);

    // The recovery file's bytes.
    QByteArray ToBytes() const;
    // Reads a recovery file's bytes; *refusal says why when the result is false. The profile
    // itself is checked by Restore.
    static bool FromBytes(const QByteArray &bytes, RecoveryRecord &record, Refusal *refusal);
    // The kept profile, as it was in the editor; false (NoProfile) when the document does not
    // load.
    bool Restore(Protocol &profile) const;
    // The name to offer it by: the profile's own, else its file's or its base's; empty for a
    // profile without any.
    QString DisplayName(const Protocol &profile) const;
    // True when the file it came from is there but no longer as it was when it was kept (its
    // size or modification time differ); false without a file or for a record that has neither.
    bool SourceChanged() const;

    QByteArray document; // the ".zepdx3" container
    QString sourceFile;  // the file it was loaded from or last saved to; empty for none
    QString baseProfile; // the built-in profile it is based on; empty for an own profile
    int deviceType = -1; // DeviceType::Class
    bool trafficLights = false;
    // Set by a load from the file's font and units; a new profile has them as made.
    bool fontFromFrame = true;
    bool unitsFromFrame = true;
    QDateTime time; // when it was kept, UTC
    // The source file as it was when it was kept; -1 and invalid when unknown (no file, or a
    // record written before they were kept).
    qint64 sourceSize = -1;
    QDateTime sourceModified;
};
