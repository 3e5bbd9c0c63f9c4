#include "protocol.h"

#include <tuple>

#include "model/devicetype.h"

namespace {

auto tie(const Protocol &p)
{
    return std::tie(p.filePath, p.ownProtocol, p.fontFromFrame, p.unitsFromFrame, p.commonData,
                    p.connectionData, p.fontData, p.resultData, p.bidirectionalData, p.minWeight,
                    p.maxWeight, p.instability, p.error, p.negative, p.fault, p.notready,
                    p.commError, p.zero, p.minWeightSpec, p.maxWeightSpec, p.errorSpec,
                    p.notreadySpec, p.faultSpec, p.trafficLightData);
}

} // namespace

Protocol::Protocol(int deviceClass, bool trafficLights)
{
    commonData.deviceType = deviceClass;
    commonData.trafficLights = trafficLights;

    if (deviceClass == DeviceType::TrafficLightUnit) {
        trafficLightData.Red.Type = MarkerData::ByteMarker;
        trafficLightData.Green.Type = MarkerData::ByteMarker;
    }

    commError.Type = 2;
    commError.Timeout = 3;
    commError.Text = StatusText::fromText(QStringLiteral("No Comm"));
    negative.DisplayedCharacter = '-';
    instability.Bytes0 = 'M';
    instability.DisplayedCharacter = '~';
    maxWeight.Bytes0 = 'O';
    maxWeight.Text = StatusText::fromText(QStringLiteral(">MAX"));
    minWeight.Bytes0 = 'U';
    minWeight.Text = StatusText::fromText(QStringLiteral("<MIN"));
    error.Bytes0 = 'E';
    error.Text = StatusText::fromText(QStringLiteral("Error"));

    if (deviceClass == DeviceType::GrossNetDisplay) {
        // Gross and Net bytes of the Gross/Net marker.
        fault.Bytes0 = 'G';
        notready.Bytes0 = 'N';
    } else {
        fault.Bytes0 = 'F';
        fault.Text = StatusText::fromText(QStringLiteral("Fault"));
    }

    resultData.unitCharLength = 2;
    resultData.unitCharT0 = ' ';
    resultData.unitCharT1 = 't';
    resultData.unitCharLb0 = 'l';
    resultData.unitCharLb1 = 'b';
    resultData.unitCharG0 = ' ';
    resultData.unitCharG1 = 'g';
    resultData.unitCharOz0 = 'o';
    resultData.unitCharOz1 = 'z';
    resultData.unitBytes0 = 'k';
    resultData.unitBytes1 = 'g';
}

bool Protocol::operator==(const Protocol &other) const
{
    return tie(*this) == tie(other);
}
