// The reader of the recovery files that a copy of the program left in the user's data folder,
// on arbitrary bytes: a record is read whole or refused, and a record's profile loads or is
// refused as a profile file is. Inputs that start with RecordTag are the record's profile
// document; the target wraps them in a record with a valid checksum, so that mutations reach
// the profile inside instead of dying at the checksum.

#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/devicetype.h"
#include "model/protocol.h"
#include "model/recoveryrecord.h"

using namespace FuzzSupport;

namespace {

const QByteArray RecordTag = QByteArrayLiteral("RECORD:");

void RestoreRecord(const RecoveryRecord &record)
{
    Protocol restored(DeviceType::Unset, false);
    if (!record.Restore(restored))
        return;
    Check(restored.ToByteArray().size() == Protocol::ImageSize, "profile image size");
    Check(restored.commonData.deviceType == record.deviceType, "device type kept");
    restored.Validate();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Bytes(data, size);
    RecoveryRecord record;
    if (input.startsWith(RecordTag)) {
        record.document = ProfileFileFromInput(input.mid(RecordTag.size()));
        record.deviceType = DeviceType::WeightDisplay;
        RecoveryRecord read;
        Check(RecoveryRecord::FromBytes(record.ToBytes(), read, nullptr), "a whole record reads");
        RestoreRecord(read);
        return 0;
    }
    RecoveryRecord::Refusal refusal = RecoveryRecord::NotRefused;
    if (RecoveryRecord::FromBytes(input, record, &refusal)) {
        Check(record.ToBytes() == input, "a record reads back as it was written");
        RestoreRecord(record);
    } else {
        Check(refusal != RecoveryRecord::NotRefused, "a refusal says why");
    }
    return 0;
}
