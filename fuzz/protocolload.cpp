// Protocol::Load on arbitrary bytes: the legacy ".dx2" formats and the ".zepdx3" container
// (ContainerTag inputs reach its XML), then what the program does with a loaded profile
// before it is sent: validation for every device class and the display image.
// Saving and loading it again is fuzz_protocolsave's: a document written and parsed through
// the DOM costs many times what the load itself does, and would hold this target at a
// fraction of its speed.

#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "model/devicetype.h"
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
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    UseInputProfile(data, size, UseLoadedProfile);
    return 0;
}
