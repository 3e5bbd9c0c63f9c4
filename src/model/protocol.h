#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

#include "model/bidirectionaldata.h"
#include "model/commondata.h"
#include "model/fontdata.h"
#include "model/marker.h"
#include "model/markerdata.h"
#include "model/protocolfield.h"
#include "model/reactiondata.h"
#include "model/resultdata.h"
#include "model/specdata.h"
#include "model/terminalconnection.h"
#include "model/trafficlightdata.h"

class ByteReader;
class ProgressEmiter;
class QDomElement;

// Files: the four bytes of value, least significant first.
QByteArray UInt32ToBytes(quint32 value);

// The profile of a remote display: how to read the indicator's frame and what to show.
// A plain value, copied whole wherever it changes hands.
class Protocol
{
public:
    // A DeviceType::Class (DeviceType::Unset for none) with the display model's traffic-light
    // flag.
    Protocol(int deviceClass, bool trafficLights);

    bool operator==(const Protocol &other) const;
    bool operator!=(const Protocol &other) const { return !(*this == other); }

    // Field access by ProtocolField id. An unknown id, a marker the id does not serve or an
    // index outside the field reads as an invalid QVariant and writes nothing.
    QVariant GetValue(int field, int marker = MarkerNone, int index = 0) const;
    void SetValue(const QVariant &value, int field, int marker = MarkerNone, int index = 0);

    // Parts
    static QString ItemName(int marker);
    // The rule of the device class (model/markerset.h).
    bool IsMarkerAllowed(int marker) const;
    bool IsMarkerEnabled(int marker) const;
    int MarkerByteCount(int marker) const;

    // Validation: the translated layout errors, empty when the layout is sound.
    QSet<QString> Validate() const;
    // "Profile contains errors:" and one line per message, as the user is told them. The head
    // is the shell's text: translate gives it in the shell's context, else it stays English.
    static QString ErrorsText(const QSet<QString> &errors,
                              QString (*translate)(const char *source) = nullptr);

    // Display image
    static constexpr int ImageSize = 542;
    static constexpr int TrafficLightImageSize = 94;
    // The ImageSize-byte profile block the display receives.
    QByteArray ToByteArray() const;
    // The TrafficLightImageSize-byte traffic-light block, or an empty array without the
    // traffic-light flag.
    QByteArray TrafficLightsToByteArray() const;

    // Files
    // The suffix of profile files, without its dot.
    static const QString FileSuffix;
    // Whether the file name ends in "." and FileSuffix (case-sensitive), whatever dots come
    // before: the only files taken from the command line and from drops, and the names Save As
    // writes without adding the suffix once more.
    static bool IsProfileFile(const QString &path);
    // Every load and save pass a progress object that may be null.
    bool Load(const QString &path, ProgressEmiter *progress);
    // Load on a file's bytes already in memory; `path` is the file they came from.
    bool LoadData(const QByteArray &data, const QString &path, ProgressEmiter *progress);
    bool LoadPredefined(const QString &path, int index, ProgressEmiter *progress);
    bool Save(const QString &path, ProgressEmiter *progress) const;
    // The bytes Save writes: the ".zepdx3" container; empty when there is no document.
    QByteArray ToContainer(ProgressEmiter *progress) const;
    // The same call scrambles and unscrambles; the length is kept.
    static QByteArray Scramble(const QByteArray &data, quint32 seed);
    bool ReadFormat3(ByteReader &reader, int version, ProgressEmiter *progress);
    QByteArray WriteProtocolXml(ProgressEmiter *progress) const;
    bool ReadProtocolXml(const QDomElement &element, ProgressEmiter *progress);
    QByteArray WriteProfileXml(ProgressEmiter *progress) const;
    bool ReadProfileXml(const QDomElement &element, ProgressEmiter *progress);

    static constexpr quint32 ContainerSeed = 0x5EC0DA1Bu;
    static constexpr quint8 ScrambleAddend = 0x3D;

    // Legacy files
    bool ReadFormatW(ByteReader &reader, int version, ProgressEmiter *progress);
    bool ReadFormatP(ByteReader &reader, int version, ProgressEmiter *progress);

    QString filePath;        // the ".zepdx3" file it was loaded from
    bool ownProtocol = true; // false: based on a built-in profile
    bool fontFromFrame = true;
    bool unitsFromFrame = true;
    CommonData commonData;
    TerminalConnection connectionData;
    FontData fontData;
    ResultData resultData;
    BidirectionalData bidirectionalData;
    MarkerData minWeight;   // underload
    MarkerData maxWeight;   // overload
    MarkerData instability; // motion
    MarkerData error;
    MarkerData negative;
    MarkerData fault;    // also the Gross half of Gross/Net
    MarkerData notready; // also the Net half of Gross/Net
    ReactionData commError;
    ReactionData zero;
    SpecData minWeightSpec;
    SpecData maxWeightSpec;
    SpecData errorSpec;
    SpecData notreadySpec;
    SpecData faultSpec;
    TrafficLightData trafficLightData;
};
