#include "pagelayout.h"

#include <optional>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

#include "editor/editorvalues.h"
#include "editor/fieldbindings.h"
#include "model/devicetype.h"
#include "model/fieldlimits.h"
#include "model/protocol.h"
#include "ui/uiutils.h"

namespace {

using namespace Pages;
using View = PageLayout::View;
// Whether a widget shows; no value leaves it as it is.
using Shown = std::optional<bool>;

// One widget of a page that shows or hides by the profile.
struct LayoutRule
{
    PageSet pages;
    const char *object;
    Shown (*shown)(const View &view);
};

constexpr int ConnectionRs485 = 2;

// The kind lists of the byte markers: the negative sign's starts with "In result area".
bool hasKindInResultArea(const View &view)
{
    return view.m == MarkerNegative;
}

bool hasMessage(const View &view, int m)
{
    return view.profile.IsMarkerEnabled(m);
}

Shown secondUnitByte(const View &view)
{
    return view.Shown(FieldUnitCharLength) != 1;
}

// The query and receipt groups of the bidirectional types; another type changes neither.
Shown bidirectionalGroup(const View &view, int hiddenFor)
{
    const int type = view.Shown(FieldBidirectionalType);
    if (type < 0 || type > 2)
        return std::nullopt;
    return type != hiddenFor;
}

Shown reactionShows(const View &view, int first, int last)
{
    const int reaction = view.Shown(FieldReactionType);
    return reaction >= first && reaction <= last;
}

// The dry-contact panels of the other settings stand only beside the traffic lights.
Shown customDryContact(const View &view, bool (*shown)(int reaction))
{
    if (!view.profile.commonData.trafficLights)
        return std::nullopt;
    return shown(view.Shown(FieldDryContactReaction));
}

bool timeoutShown(int reaction)
{
    return reaction != DryContactNothing;
}

bool charactersShown(int reaction)
{
    return reaction == DryContactCharacters;
}

const std::vector<LayoutRule> &Rules()
{
    static const std::vector<LayoutRule> rules{
        // Protocol data: a profile based on a built-in one keeps that profile's frame length.
        {protocolData, "wdtFrameLength",
         [](const View &v) -> Shown { return v.profile.ownProtocol != 0; }},

        // Byte markers: the panels of the kind in force, by the marker's list.
        {byteMarkers, "wdtPosition",
         [](const View &v) -> Shown {
             return !(hasKindInResultArea(v) && v.Shown(FieldMarkerType) == 0);
         }},
        {byteMarkers, "wdtTypeByte",
         [](const View &v) -> Shown {
             return v.Shown(FieldMarkerType) == (hasKindInResultArea(v) ? 1 : 0);
         }},
        {byteMarkers, "wdtTypeDualByte",
         [](const View &v) -> Shown {
             return !hasKindInResultArea(v) && v.Shown(FieldMarkerType) == 1;
         }},
        {byteMarkers, "wdtTypeBitMarker",
         [](const View &v) -> Shown { return v.Shown(FieldMarkerType) == 2; }},
        {byteMarkers, "wdtTypeAlternative",
         [](const View &v) -> Shown {
             return !hasKindInResultArea(v) && v.Shown(FieldMarkerType) == 3;
         }},
        // The negative sign and motion show a character, the other status markers a text and
        // a special command.
        {byteMarkers, "wdtDisplayedCharacter",
         [](const View &v) -> Shown { return v.m == MarkerNegative || v.m == MarkerMotion; }},
        {byteMarkers, "wdtDisplayedText",
         [](const View &v) -> Shown { return statusMarkers.contains(v.m); }},
        {byteMarkers, "wdtSpecialCommand",
         [](const View &v) -> Shown { return statusMarkers.contains(v.m); }},
        {byteMarkers, "wdtSpecialCommandCopy",
         [](const View &v) -> Shown { return v.Shown(FieldSpecId) == SpecialCommandCopy; }},

        // Start bytes, units bytes and required bytes: the second byte by the count.
        {startBytes, "wdtStartByteSecond",
         [](const View &v) -> Shown { return v.Shown(FieldStartByteLength) == 2; }},
        {unitBytes, "wbpUnitByteKg2", secondUnitByte},
        {unitBytes, "wbpUnitByteT2", secondUnitByte},
        {unitBytes, "wbpUnitByteLb2", secondUnitByte},
        {unitBytes, "wbpUnitByteOz2", secondUnitByte},
        {unitBytes, "wbpUnitByteG2", secondUnitByte},
        {requiredBytes, "gbxRequiredByte2",
         [](const View &v) -> Shown { return v.Shown(FieldRequiredByteLength) == 2; }},

        // Gross/Net: the panel of the kind in force.
        {grossNet, "wdtTypeByteGrossNet",
         [](const View &v) -> Shown { return v.Shown(FieldMarkerType) == 0; }},
        {grossNet, "wdtTypeDualByteGrossNet",
         [](const View &v) -> Shown { return v.Shown(FieldMarkerType) == 1; }},
        {grossNet, "wdtTypeBitMarkerGrossNet",
         [](const View &v) -> Shown { return v.Shown(FieldMarkerType) == 2; }},
        {grossNet, "wdtTypeAlternativeGrossNet",
         [](const View &v) -> Shown { return v.Shown(FieldMarkerType) == 3; }},

        // Result bytes: the separator by the format; every character shown leaves no format.
        {resultBytes, "wdtResultDecimal",
         [](const View &v) -> Shown { return v.Shown(FieldResultFormat) == ResultFormatDecimal; }},
        {resultBytes, "wdtResultMultiplier",
         [](const View &v) -> Shown {
             return v.Shown(FieldResultFormat) == ResultData::FormatWithMultiplier;
         }},
        {resultBytes, "wdtResultType",
         [](const View &v) -> Shown { return v.Shown(FieldShowAllCharacters) == 0; }},

        // Display settings: a traffic-light unit has neither font nor units.
        {displaySettings, "wdtGeneralFont",
         [](const View &v) -> Shown {
             return v.profile.commonData.deviceType != DeviceType::TrafficLightUnit;
         }},
        {displaySettings, "wdtGeneralUnits",
         [](const View &v) -> Shown {
             return v.profile.commonData.deviceType != DeviceType::TrafficLightUnit;
         }},
        // The buttons to the font and units bytes stand while the scale sends them, in an own
        // profile: one based on a built-in profile has no page of those bytes to go to.
        {displaySettings, "wdtFontByteSettings",
         [](const View &v) -> Shown {
             return v.profile.ownProtocol && v.Stored(FieldFontType) == FontData::FromFrame;
         }},
        {displaySettings, "wdtUnitByteSettings",
         [](const View &v) -> Shown {
             return v.profile.ownProtocol && UnitIndex(v.Stored(FieldUnits)) == UnitIndexFromFrame;
         }},
        {displaySettings, "wdtBrightnessManual",
         [](const View &v) -> Shown { return v.Shown(FieldBrightnessAuto) == 0; }},
        {displaySettings, "wdtBrightnessAuto",
         [](const View &v) -> Shown { return v.Shown(FieldBrightnessAuto) != 0; }},

        // No communication and result zero: 1 turns the display off, 2 shows a message and 3
        // the advertising text, each after the timeout.
        {reactions, "wdtZeroResultFormat",
         [](const View &v) -> Shown { return resultZero.contains(v.m); }},
        {reactions, "wdtReactionTimeout", [](const View &v) { return reactionShows(v, 1, 3); }},
        {reactions, "wdtReactionText", [](const View &v) { return reactionShows(v, 2, 2); }},
        {reactions, "wdtAdvertisingButton", [](const View &v) { return reactionShows(v, 3, 3); }},

        // Advertising text: a profile based on a built-in one has no row of the result zero.
        {advertisingText, "btnOpenResultZero",
         [](const View &v) -> Shown { return v.profile.ownProtocol != 0; }},

        // Bidirectional protocol: 0 sends queries, 1 confirms receipts, 2 does both.
        {bidirectional, "gbxBidirQuery", [](const View &v) { return bidirectionalGroup(v, 1); }},
        {bidirectional, "gbxBidirReceipt", [](const View &v) { return bidirectionalGroup(v, 0); }},
        {bidirectional, "wdtBidirTerminalIP",
         [](const View &v) -> Shown {
             return v.Shown(FieldBidirectionalInterface) != ConnectionRs485;
         }},

        // Traffic lights: the timeout for every reaction but none, the characters for theirs.
        {trafficLights, "wdtTlReactionTimeout",
         [](const View &v) -> Shown { return timeoutShown(v.Shown(FieldDryContactReaction)); }},
        {trafficLights, "wdtTLTimeoutBytes",
         [](const View &v) -> Shown { return charactersShown(v.Shown(FieldDryContactReaction)); }},

        // Other settings: the messages of the status markers that the profile has, the
        // terminal address of a bidirectional profile, the traffic lights of such a device.
        {otherSettings, "wdtCustomTextMinWeight",
         [](const View &v) -> Shown { return hasMessage(v, MarkerUnderload); }},
        {otherSettings, "wdtCustomTextMaxWeight",
         [](const View &v) -> Shown { return hasMessage(v, MarkerOverload); }},
        {otherSettings, "wdtCustomTextError",
         [](const View &v) -> Shown { return hasMessage(v, MarkerError); }},
        {otherSettings, "wdtCustomTextFault",
         [](const View &v) -> Shown { return hasMessage(v, MarkerFault); }},
        {otherSettings, "wdtCustomTextNotReady",
         [](const View &v) -> Shown { return hasMessage(v, MarkerNotReady); }},
        {otherSettings, "wdtCustomMessages",
         [](const View &v) -> Shown {
             for (int m :
                  {MarkerUnderload, MarkerOverload, MarkerError, MarkerFault, MarkerNotReady}) {
                 if (hasMessage(v, m))
                     return true;
             }
             return false;
         }},
        {otherSettings, "wdtCustomLeadingZeros",
         [](const View &v) -> Shown { return v.Shown(FieldShowAllCharacters) == 0; }},
        {otherSettings, "wdtCustomBidirectional",
         [](const View &v) -> Shown { return v.Stored(FieldBidirectionalType) != 0; }},
        {otherSettings, "wdtCustomTraffixLights",
         [](const View &v) -> Shown { return v.profile.commonData.trafficLights != 0; }},
        {otherSettings, "wdtTlReactionTimeoutCustom",
         [](const View &v) { return customDryContact(v, timeoutShown); }},
        {otherSettings, "wdtTLTimeoutBytesCustom",
         [](const View &v) { return customDryContact(v, charactersShown); }},
    };
    return rules;
}

} // namespace

int PageLayout::View::Shown(int field) const
{
    if (occasion == Occasion::Form)
        return bindings.ShownNow(field, m);
    return bindings.Shown(profile, field, m);
}

int PageLayout::View::Stored(int field) const
{
    return profile.GetValue(field, m).toInt();
}

PageLayout::PageLayout(const QWidget *form, const FieldBindings &bindings)
    : m_bindings(bindings)
    , m_olderBitFields(form->findChild<QWidget *>(QStringLiteral("wdtSeparatorBitfieldsOlder")))
    , m_bitPosition(form->findChild<QSpinBox *>(QStringLiteral("sbxResultSeparatorBitPosition")))
{
    for (const LayoutRule &rule : Rules()) {
        QWidget *widget = form->findChild<QWidget *>(QLatin1String(rule.object));
        Q_ASSERT_X(widget, "PageLayout", rule.object);
        m_widgets.append(widget);
    }
    for (size_t i = 0; i < m_bitLabels.size(); ++i) {
        m_bitLabels[i] = form->findChild<QLabel *>(QStringLiteral("lblBitfield%1").arg(int(i) + 1));
        m_bitFields[i] =
            form->findChild<QComboBox *>(QStringLiteral("cbxBitField%1").arg(int(i) + 1));
        Q_ASSERT(m_bitLabels[i] && m_bitFields[i]);
    }
    Q_ASSERT(m_olderBitFields && m_bitPosition);
}

void PageLayout::LayOut(const Protocol &profile, int m, Occasion occasion) const
{
    const View view{profile, m, occasion, m_bindings};
    const std::vector<LayoutRule> &rules = Rules();
    for (size_t i = 0; i < rules.size(); ++i) {
        if (!rules[i].pages.contains(m))
            continue;
        if (const Shown shown = rules[i].shown(view))
            m_widgets.at(int(i))->setVisible(*shown);
    }
    if (decimalBytes.contains(m))
        ShowBitFieldLength(view.Shown(FieldMultiplierLength));
}

void PageLayout::LayOutForm(const Protocol &profile) const
{
    for (int page : {MarkerUnits, MarkerResult, MarkerDecimal, MarkerRequired,
                     MarkerNoCommunication, MarkerDisplaySettings, MarkerBidirectional})
        LayOut(profile, page, Occasion::Form);
}

void PageLayout::LayOutChange(const Protocol &profile, int field, int m, int shown) const
{
    // Each page once, by one of its markers.
    static const int pages[] = {
        MarkerProtocolData,    MarkerStart,           MarkerFont,          MarkerUnits,
        MarkerGrossNet,        MarkerResult,          MarkerDecimal,       MarkerRequired,
        MarkerDisplaySettings, MarkerAdvertisingText, MarkerBidirectional, MarkerOtherSettings,
        MarkerTrafficLights,
    };
    LayOut(profile, shown, Occasion::Change);
    for (int page : pages) {
        if (page != shown && m_bindings.ShowsChangeOn(page, field, m))
            LayOut(profile, page, Occasion::Change);
    }
}

void PageLayout::ShowBitFieldLength(int bitLength) const
{
    const bool twoBits = bitLength == 2;
    m_olderBitFields->setVisible(!twoBits);
    // A range set anew, even the same, has the form lay out its page again.
    const int maximum = maxMultiplierBitPosition(bitLength);
    if (m_bitPosition->maximum() != maximum)
        m_bitPosition->setMaximum(maximum);
    static const std::array<const char *, 4> two{"0 0", "0 1", "1 0", "1 1"};
    static const std::array<const char *, 4> three{"0 0 0", "0 0 1", "0 1 0", "0 1 1"};
    for (size_t i = 0; i < m_bitLabels.size(); ++i) {
        const QString bits = QString::fromLatin1(twoBits ? two[i] : three[i]);
        m_bitLabels[i]->setText(bits);
        // A screen reader names each field after its label, whose bits change here.
        SetAccessibleName(m_bitFields[i], bits);
    }
}
