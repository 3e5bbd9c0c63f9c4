// Protocol::Load on arbitrary bytes: the legacy ".dx2" formats and the ".zepdx3" container
// (ContainerTag inputs reach its XML), then everything the program does with a loaded
// profile: validation, the display image, saving and loading the saved file again.

#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/devicetype.h"
#include "model/domvalue.h"
#include "model/protocol.h"

using namespace FuzzSupport;

namespace {

void UseLoadedProfile(const Protocol &protocol)
{
    for (int deviceClass = DeviceType::Unset; deviceClass <= DeviceType::TrafficLightUnit;
         ++deviceClass) {
        Protocol copy = protocol;
        copy.commonData.deviceType = deviceClass;
        copy.Validate();
    }
    Check(protocol.ToByteArray().size() == Protocol::ImageSize, "profile image size");
    const int lights = protocol.TrafficLightsToByteArray().size();
    Check(lights == (protocol.commonData.trafficLights ? Protocol::TrafficLightImageSize : 0),
          "traffic-light image size");

    static const QString savedPath = ScratchPath(QStringLiteral("saved.zepdx3"));
    if (!protocol.Save(savedPath, nullptr))
        return;
    Protocol reloaded(-1, false);
    Check(reloaded.Load(savedPath, nullptr), "a saved profile loads again");
    // An own profile is saved whole; one based on a built-in keeps only what may differ.
    // Texts lose only the characters an XML document cannot carry.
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
    static const QString inputPath = ScratchPath(QStringLiteral("input.profile"));
    WriteFile(inputPath, ProfileFileFromInput(Bytes(data, size)));
    Protocol protocol(-1, false);
    if (protocol.Load(inputPath, nullptr))
        UseLoadedProfile(protocol);
    return 0;
}
