// Protocol::Load on arbitrary bytes as in fuzz_protocolload, then the profile that loaded is
// saved and the saved container loaded again: it must load, and an own profile must come
// back equal. The bytes go through Save's and Load's in-memory halves; writing, syncing and
// opening the files themselves is plain code the tests cover (full disk, pipes).

#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/devicetype.h"
#include "model/domvalue.h"
#include "model/protocol.h"

using namespace FuzzSupport;

namespace {

void SaveAndReload(const Protocol &protocol)
{
    const QByteArray saved = protocol.ToContainer(nullptr);
    if (saved.isEmpty())
        return;
    static const QString savedPath = ScratchPath(QStringLiteral("saved.zepdx3"));
    Protocol reloaded(DeviceType::Unset, false);
    Check(reloaded.LoadData(saved, savedPath, nullptr), "a saved profile loads again");
    // An own profile is saved whole; one based on a built-in keeps only what may differ.
    // Texts lose only the non-characters, which an XML document cannot carry.
    if (protocol.commonData.profileIndex == -1) {
        Protocol expected = protocol;
        expected.commonData.name = DomValue::WritableText(protocol.commonData.name);
        expected.commonData.userText = DomValue::WritableText(protocol.commonData.userText);
        reloaded.filePath = expected.filePath;
        reloaded.ownProtocol = expected.ownProtocol;
        Check(reloaded == expected, "a saved own profile reloads equal");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UseInputProfile(data, size, SaveAndReload);
    return 0;
}
