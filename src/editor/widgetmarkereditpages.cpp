#include "widgetmarkeredit.h"

#include <initializer_list>
#include <iterator>

#include <QComboBox>
#include <QSpinBox>

#include "editor/editorvalues.h"
#include "model/statustext.h"
#include "ui/widgetbytepicker.h"
#include "ui_widgetmarkeredit.h"

// Loading a page only shows the profile: the widgets' edit handlers still run (and lay out
// their pages), but with updating raised ChangeData records nothing.

namespace {

struct SpinField
{
    QSpinBox *box;
    int field;
};

struct PickerField
{
    WidgetBytePicker *picker;
    int field;
    int index;
};

struct ComboField
{
    QComboBox *combo;
    int field;
};

int intValue(const Protocol &profile, int field, int m, int index = 0)
{
    return profile.GetValue(field, m, index).toInt();
}

void setSpins(const Protocol &profile, int m, std::initializer_list<SpinField> rows)
{
    for (const SpinField &row : rows)
        row.box->setValue(intValue(profile, row.field, m));
}

void setPickers(const Protocol &profile, int m, std::initializer_list<PickerField> rows)
{
    for (const PickerField &row : rows)
        row.picker->SetValue(intValue(profile, row.field, m, row.index));
}

void setCombos(const Protocol &profile, int m, std::initializer_list<ComboField> rows)
{
    for (const ComboField &row : rows)
        row.combo->setCurrentIndex(intValue(profile, row.field, m));
}

QVector<char> frameBytes(const Protocol &profile, int field)
{
    const QByteArray bytes = profile.GetValue(field, MarkerBidirectional).toByteArray();
    return QVector<char>(bytes.cbegin(), bytes.cend());
}

// The reaction timeouts: a lost connection counts in seconds, a zero result in powers of two.
const char *const noCommunicationTimeouts[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "0.5s"), QT_TRANSLATE_NOOP("WidgetMarkerEdit", "1s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "2s"),   QT_TRANSLATE_NOOP("WidgetMarkerEdit", "3s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "4s"),   QT_TRANSLATE_NOOP("WidgetMarkerEdit", "5s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "6s"),   QT_TRANSLATE_NOOP("WidgetMarkerEdit", "7s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "8s"),   QT_TRANSLATE_NOOP("WidgetMarkerEdit", "9s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "10s"),
};

const char *const resultZeroTimeouts[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "1s"),  QT_TRANSLATE_NOOP("WidgetMarkerEdit", "2s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "4s"),  QT_TRANSLATE_NOOP("WidgetMarkerEdit", "8s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "16s"), QT_TRANSLATE_NOOP("WidgetMarkerEdit", "32s"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "64s"),
};

const char *const fontTypes[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Normal 1"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Normal 2"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Bold 1"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Bold 2"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Bold 3"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Scale sends the font"),
};

const char *const unitTypes[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "No unit"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Always display kg"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Always display t"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Always display lb"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Always display oz"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Always display g"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Scale sends units"),
};

// Empties the combo box, then appends the first count texts, translated.
template<std::size_t N>
void refill(QComboBox *combo, const char *const (&texts)[N], std::size_t count = N)
{
    combo->clear();
    for (std::size_t i = 0; i < count && i < N; ++i)
        combo->addItem(WidgetMarkerEdit::tr(texts[i]));
}

} // namespace

void WidgetMarkerEdit::LoadPage(int m)
{
    ++updating;
    switch (m) {
    case MarkerStart:
        LoadStartBytes();
        break;
    case MarkerRequired:
        LoadRequiredBytes();
        break;
    case MarkerResult:
        LoadResultBytes();
        break;
    case MarkerNegative:
    case MarkerMotion:
    case MarkerOverload:
    case MarkerUnderload:
    case MarkerError:
    case MarkerFault:
    case MarkerNotReady:
        LoadByteMarker(m);
        break;
    case MarkerFont:
        LoadFontBytes();
        break;
    case MarkerGrossNet:
        LoadGrossNet();
        break;
    case MarkerUnits:
        LoadUnitBytes();
        break;
    case MarkerDecimal:
        LoadDecimalBytes();
        break;
    case MarkerTrafficLights:
        LoadTrafficLights();
        break;
    case MarkerBidirectional:
        LoadBidirectional();
        break;
    case MarkerProtocolData:
        LoadProtocolData();
        break;
    case MarkerDisplaySettings:
        LoadDisplaySettings();
        break;
    case MarkerAdvertisingText:
        LoadAdvertisingText();
        break;
    case MarkerNoCommunication:
    case MarkerResultZero:
        LoadReaction(m);
        break;
    case MarkerOtherSettings:
        LoadOtherSettings();
        break;
    default:
        break;
    }
    --updating;
}

void WidgetMarkerEdit::LoadStartBytes()
{
    ui->sbxStartByteLength->setValue(intValue(protocol, FieldStartByteLength, MarkerStart));
    // The spin box may already have shown the loaded count and then emitted nothing.
    on_sbxStartByteLength_valueChanged(ui->sbxStartByteLength->value());
    setPickers(protocol, MarkerStart,
               {{ui->wbpStartByte, FieldStartByte0, 0}, {ui->wbpStartByte2, FieldStartByte1, 0}});
}

void WidgetMarkerEdit::LoadByteMarker(int m)
{
    ui->cbxType->setCurrentIndex(intValue(protocol, FieldMarkerType, m) - 1);
    setSpins(protocol, m, {{ui->sbxPosition, FieldMarkerPosition}});
    setPickers(protocol, m,
               {{ui->wbpGeneralCharacterSent, FieldMarkerByte0, 0},
                {ui->wbpGeneralCharacterSentFirst, FieldMarkerByte0, 0},
                {ui->wbpGeneralCharacterSentAlt1, FieldMarkerByte0, 0},
                {ui->wbpGeneralCharacterSentSecond, FieldMarkerByte1, 0},
                {ui->wbpGeneralCharacterSentAlt2, FieldMarkerByte1, 0}});
    setSpins(protocol, m, {{ui->sbxBitPosition, FieldMarkerBitPosition}});
    setCombos(protocol, m, {{ui->cbxBitActiveState, FieldMarkerActiveState}});
    setPickers(protocol, m, {{ui->wbpGeneralCharDisplayed, FieldMarkerDisplayedCharacter, 0}});
    ui->ledGeneralCustomText->setText(
        ByteText(protocol.GetValue(FieldMarkerText, m).toByteArray()));
    setCombos(protocol, m, {{ui->cbxSpecialCommand, FieldSpecId}});
    ShowSpecialCommandCopy();
    setSpins(protocol, m,
             {{ui->sbxSpecialCommandFrom, FieldSpecX}, {ui->sbxSpecialCommandTo, FieldSpecY}});
}

void WidgetMarkerEdit::LoadFontBytes()
{
    setSpins(protocol, MarkerFont, {{ui->sbxFontBytePosition, FieldFontBytePosition}});
    setPickers(protocol, MarkerFont,
               {{ui->wbpFontByteNormal1, FieldFontCharNormal, 0},
                {ui->wbpFontByteNormal2, FieldFontCharNormal2, 0},
                {ui->wbpFontByteBold1, FieldFontCharBold, 0},
                {ui->wbpFontByteBold2, FieldFontCharBold2, 0},
                {ui->wbpFontByteBold3, FieldFontCharBold3, 0}});
}

void WidgetMarkerEdit::LoadGrossNet()
{
    ui->cbxTypeGrossNet->setCurrentIndex(intValue(protocol, FieldMarkerType, MarkerGrossNet) - 1);
    // As the combo box's handler would, also when its index did not change.
    const int type = ui->cbxTypeGrossNet->currentIndex();
    ChangeData(type + 1, FieldMarkerType);
    ShowGrossNetType(type);

    setSpins(protocol, MarkerGrossNet,
             {{ui->sbxPositionGrossNet, FieldGrossNetPosition},
              {ui->sbxBitPositionGrossNet, FieldGrossNetBitPosition}});
    setPickers(protocol, MarkerGrossNet,
               {{ui->wbpGrossCharacterSent, FieldGrossByte0, 0},
                {ui->wbpGrossCharacterSentFirst, FieldGrossByte0, 0},
                {ui->wbpGrossCharacterSentAlt1, FieldGrossByte0, 0},
                {ui->wbpGrossCharacterSentSecond, FieldGrossByte1, 0},
                {ui->wbpGrossCharacterSentAlt2, FieldGrossByte1, 0},
                {ui->wbpNetCharacterSent, FieldNetByte0, 0},
                {ui->wbpNetCharacterSentFirst, FieldNetByte0, 0},
                {ui->wbpNetCharacterSentAlt1, FieldNetByte0, 0},
                {ui->wbpNetCharacterSentSecond, FieldNetByte1, 0},
                {ui->wbpNetCharacterSentAlt2, FieldNetByte1, 0}});
    // The profile keeps the net state as the opposite of the gross one.
    const bool gross = protocol.GetValue(FieldGrossNetActiveState, MarkerGrossNet).toBool();
    ui->cbxBitActiveStateGross->setCurrentIndex(gross ? 1 : 0);
    ui->cbxBitActiveStateNet->setCurrentIndex(gross ? 0 : 1);
}

void WidgetMarkerEdit::LoadRequiredBytes()
{
    setSpins(protocol, MarkerRequired,
             {{ui->sbxRequiredByteCount, FieldRequiredByteLength},
              {ui->sbxRequiredBytePosition, FieldRequiredBytePosition0},
              {ui->sbxRequiredBytePosition2, FieldRequiredBytePosition1}});
    setPickers(protocol, MarkerRequired,
               {{ui->wbpRequiredCharacterSent, FieldRequiredByte0, 0},
                {ui->wbpRequiredCharacterSent2, FieldRequiredByte1, 0}});
}

void WidgetMarkerEdit::LoadUnitBytes()
{
    setSpins(protocol, MarkerUnits,
             {{ui->sbxUnitBytePosition, FieldUnitPosition},
              {ui->sbxUnitByteLength, FieldUnitCharLength}});
    setPickers(protocol, MarkerUnits,
               {{ui->wbpUnitByteKg1, FieldUnitKg0, 0},
                {ui->wbpUnitByteKg2, FieldUnitKg1, 0},
                {ui->wbpUnitByteT1, FieldUnitT0, 0},
                {ui->wbpUnitByteT2, FieldUnitT1, 0},
                {ui->wbpUnitByteLb1, FieldUnitLb0, 0},
                {ui->wbpUnitByteLb2, FieldUnitLb1, 0},
                {ui->wbpUnitByteOz1, FieldUnitOz0, 0},
                {ui->wbpUnitByteOz2, FieldUnitOz1, 0},
                {ui->wbpUnitByteG1, FieldUnitG0, 0},
                {ui->wbpUnitByteG2, FieldUnitG1, 0}});
}

void WidgetMarkerEdit::LoadDecimalBytes()
{
    setSpins(protocol, MarkerDecimal,
             {{ui->sbxResultSeparatorPosition, FieldMultiplierPosition},
              {ui->sbxResultSeparatorBitLength, FieldMultiplierLength}});
    // The maximum of the bit position follows the bit length, so it is set first.
    ShowSeparatorBitLength(ui->sbxResultSeparatorBitLength->value());
    setSpins(protocol, MarkerDecimal,
             {{ui->sbxResultSeparatorBitPosition, FieldMultiplierBitPosition}});
    setCombos(protocol, MarkerDecimal,
              {{ui->cbxBitField1, FieldMultiplier0},
               {ui->cbxBitField2, FieldMultiplier0 + 1},
               {ui->cbxBitField3, FieldMultiplier0 + 2},
               {ui->cbxBitField4, FieldMultiplier0 + 3},
               {ui->cbxBitField5, FieldMultiplier0 + 4},
               {ui->cbxBitField6, FieldMultiplier0 + 5},
               {ui->cbxBitField7, FieldMultiplier0 + 6},
               {ui->cbxBitField8, FieldMultiplier7}});
    setPickers(protocol, MarkerDecimal,
               {{ui->wbpResultSeparatorDisplayed2, FieldSeparatorDisplayed, 0}});
}

void WidgetMarkerEdit::LoadResultBytes()
{
    setSpins(protocol, MarkerResult,
             {{ui->sbxResultByteStart, FieldResultStart},
              {ui->sbxResultByteLength, FieldResultLength}});
    ui->wbpIgnoredBytes->SetCount(intValue(protocol, FieldResultLength, MarkerResult));
    setCombos(protocol, MarkerResult, {{ui->cbxTypeResultFormat, FieldResultFormat}});
    setPickers(protocol, MarkerResult,
               {{ui->wbpResultSeparatorSent, FieldSeparator, 0},
                {ui->wbpResultSeparatorDisplayed, FieldSeparatorDisplayed, 0},
                {ui->wbpResultSeparatorDisplayed2, FieldSeparatorDisplayed, 0}});
    ui->cbxResultShowEveryCharacter->setChecked(
        protocol.GetValue(FieldShowAllCharacters, MarkerResult).toBool());
    ui->cbxResultLeadingZeros->setChecked(
        protocol.GetValue(FieldShowLeadingZeroes, MarkerResult).toBool());
    ui->wbpIgnoredBytes->SetData(IgnoredFlags(protocol.GetValue(FieldIgnoredBytes, MarkerResult)));
}

void WidgetMarkerEdit::LoadBidirectional()
{
    const int m = MarkerBidirectional;
    ui->cbxBidirType->setCurrentIndex(intValue(protocol, FieldBidirectionalType, m) - 1);
    setCombos(protocol, m, {{ui->cbxBidirConnectionType, FieldBidirectionalInterface}});
    ui->ledBidirTerminalIP->setText(
        AddressText(protocol.GetValue(FieldTerminalIp, m).toByteArray()));
    setCombos(protocol, m, {{ui->cbxBidirQueryFreq, FieldBidirectionalFrequency}});
    ui->wdtBidirectFrameReceipt->SetData(intValue(protocol, FieldRequestSize, m),
                                         frameBytes(protocol, FieldRequestBytes));
    ui->wdtBidirectFrameQuery->SetData(intValue(protocol, FieldReplySize, m),
                                       frameBytes(protocol, FieldReplyBytes));
}

void WidgetMarkerEdit::LoadTrafficLights()
{
    const int m = MarkerTrafficLights;
    setSpins(protocol, m, {{ui->sbxPositionTL, FieldMarkerPosition}});
    setCombos(protocol, m, {{ui->cbxReactionTypeTl, FieldDryContactReaction}});
    ShowTimeoutPanels(ui->wdtTlReactionTimeout, ui->wdtTLTimeoutBytes,
                      ui->cbxReactionTypeTl->currentIndex());
    setCombos(protocol, m, {{ui->cbxReactionTimeoutTl, FieldDryContactTimeout}});
    setPickers(protocol, m,
               {{ui->wbpTlReactionDisplayed1, FieldTimeoutCharacter, 0},
                {ui->wbpTlReactionDisplayed2, FieldTimeoutCharacter, 1},
                {ui->wbpTlDryContactRed, FieldDryContactRed, 0},
                {ui->wbpTlDryContactGreen, FieldDryContactGreen, 1},
                {ui->wbpTlRedFull, FieldSymbolByte, 0},
                {ui->wbpTlGreenFull, FieldSymbolByte, 1},
                {ui->wbpTlRedArrowDown, FieldSymbolByte, 2},
                {ui->wbpTlGreenArrowDown, FieldSymbolByte, 3},
                {ui->wbpTlRedArrowUp, FieldSymbolByte, 4},
                {ui->wbpTlGreenArrowUp, FieldSymbolByte, 5},
                {ui->wbpTlRedArrowLeft, FieldSymbolByte, 6},
                {ui->wbpTlGreenArrowLeft, FieldSymbolByte, 7},
                {ui->wbpTlRedArrowRight, FieldSymbolByte, 8},
                {ui->wbpTlGreenArrowRight, FieldSymbolByte, 9}});
}

void WidgetMarkerEdit::LoadProtocolData()
{
    const int m = MarkerProtocolData;
    // A profile based on a built-in one keeps the frame length of that profile.
    ui->wdtFrameLength->setVisible(protocol.ownProtocol);
    if (protocol.ownProtocol)
        setSpins(protocol, m, {{ui->sbxProtocolLength, FieldLength}});
    ui->ledName->setText(protocol.GetValue(FieldName, m).toString());
    ui->cbxSerialSpeed->setCurrentIndex(BaudRateIndex(intValue(protocol, FieldBaudrate, m)));
    setCombos(protocol, m,
              {{ui->cbxSerialParity, FieldParity},
               {ui->cbxSerialDataBits, FieldBits},
               {ui->cbxLanProtocol, FieldCommunicationType}});
    setSpins(protocol, m, {{ui->sbxLanPort, FieldPort}});
}

void WidgetMarkerEdit::LoadDisplaySettings()
{
    const int m = MarkerDisplaySettings;
    // "Scale sends ..." is offered to a built-in based profile only when it came that way.
    const std::size_t fontCount = std::size(fontTypes) - 1;
    refill(ui->cbxTypeFont, fontTypes,
           protocol.ownProtocol || protocol.fontFromFrame ? fontCount + 1 : fontCount);
    const int fontType = intValue(protocol, FieldFontType, m);
    ui->wdtFontByteSettings->setVisible(fontType == FontData::FromFrame);
    ui->cbxTypeFont->setCurrentIndex(fontType);
    setSpins(protocol, m,
             {{ui->sbxFontSpeed, FieldFontScrollSpeed}, {ui->sbxFontCharGap, FieldFontCharGap}});

    const std::size_t unitCount = std::size(unitTypes) - 1;
    refill(ui->cbxTypeUnit, unitTypes,
           protocol.ownProtocol || protocol.unitsFromFrame ? unitCount + 1 : unitCount);
    const int unitIndex = UnitIndex(intValue(protocol, FieldUnits, m));
    ui->cbxTypeUnit->setCurrentIndex(unitIndex);
    ui->wdtUnitByteSettings->setVisible(unitIndex == UnitIndexFromFrame);

    setCombos(protocol, m, {{ui->cbxBrightness, FieldBrightnessAuto}});
    ui->sbxBrightnessManual->setValue(intValue(protocol, FieldBrightness, m) * BrightnessScale);
    setCombos(protocol, m, {{ui->cbxBrightnessProfile, FieldBrightnessProfile}});
}

void WidgetMarkerEdit::LoadAdvertisingText()
{
    const int m = MarkerAdvertisingText;
    ui->cbxAdTextBold->setChecked(protocol.GetValue(FieldUserTextFont, m).toBool());
    setSpins(protocol, m, {{ui->sbxAdSpeed, FieldUserTextSpeed}});
    ui->ledAdText->setText(protocol.GetValue(FieldUserText, m).toString());
    ui->btnOpenResultZero->setVisible(protocol.ownProtocol);
}

void WidgetMarkerEdit::LoadReaction(int m)
{
    if (m == MarkerResultZero)
        ui->cbxReactionKeepZero->setChecked(protocol.GetValue(FieldZeroKeepZeros, m).toBool());
    setCombos(protocol, m, {{ui->cbxReactionType, FieldReactionType}});
    // Both rows share the timeout list; each brings its own.
    if (m == MarkerResultZero)
        refill(ui->cbxReactionTimeout, resultZeroTimeouts);
    else
        refill(ui->cbxReactionTimeout, noCommunicationTimeouts);
    setCombos(protocol, m, {{ui->cbxReactionTimeout, FieldReactionTimeout}});
    ui->ledReactionText->setText(ByteText(protocol.GetValue(FieldReactionText, m).toByteArray()));
}

void WidgetMarkerEdit::LoadOtherSettings()
{
    const int m = MarkerOtherSettings;
    const auto rows = MessageRows();
    ui->wdtCustomMessages->show();
    for (const MessageRow &message : rows)
        message.row->hide();
    bool anyMessage = false;
    for (const MessageRow &message : rows) {
        if (intValue(protocol, FieldMarkerType, message.marker) <= 0)
            continue;
        anyMessage = true;
        message.row->show();
        // Up to the first zero byte, in the code page the texts are written in.
        message.edit->setText(
            StatusText(protocol.GetValue(FieldMarkerText, message.marker).toByteArray()).toText());
    }
    if (!anyMessage)
        ui->wdtCustomMessages->hide();

    ui->cbxResultShowEveryCharacter2->setChecked(
        protocol.GetValue(FieldShowAllCharacters, m).toBool());
    ui->cbxResultLeadingZeros2->setChecked(protocol.GetValue(FieldShowLeadingZeroes, m).toBool());

    ui->wdtCustomBidirectional->hide();
    if (intValue(protocol, FieldBidirectionalType, m) != 0) {
        ui->wdtCustomBidirectional->show();
        ui->ledBidirTerminalIP2->setText(
            AddressText(protocol.GetValue(FieldTerminalIp, m).toByteArray()));
    }

    ui->wdtCustomTraffixLights->setVisible(protocol.commonData.trafficLights);
    if (!protocol.commonData.trafficLights)
        return;
    setCombos(protocol, m,
              {{ui->cbxReactionTypeTlCustom, FieldDryContactReaction},
               {ui->cbxReactionTimeoutTlCustom, FieldDryContactTimeout}});
    ShowTimeoutPanels(ui->wdtTlReactionTimeoutCustom, ui->wdtTLTimeoutBytesCustom,
                      ui->cbxReactionTypeTlCustom->currentIndex());
    setPickers(protocol, m,
               {{ui->wbpTlReactionDisplayed1Custom, FieldTimeoutCharacter, 0},
                {ui->wbpTlReactionDisplayed2Custom, FieldTimeoutCharacter, 1}});
}

std::array<WidgetMarkerEdit::MessageRow, 5> WidgetMarkerEdit::MessageRows() const
{
    return {{
        {MarkerUnderload, ui->wdtCustomTextMinWeight, ui->ledCustomTextMinWeight},
        {MarkerOverload, ui->wdtCustomTextMaxWeight, ui->ledCustomTextMaxWeight},
        {MarkerError, ui->wdtCustomTextError, ui->ledCustomTextError},
        {MarkerFault, ui->wdtCustomTextFault, ui->ledCustomTextFault},
        {MarkerNotReady, ui->wdtCustomTextNotReady, ui->ledCustomTextNotReady},
    }};
}

void WidgetMarkerEdit::ShowSpecialCommandCopy()
{
    ui->wdtSpecialCommandCopy->setVisible(ui->cbxSpecialCommand->currentIndex()
                                          == SpecialCommandCopy);
}

void WidgetMarkerEdit::ShowGrossNetType(int index)
{
    QWidget *const panels[] = {ui->wdtTypeByteGrossNet, ui->wdtTypeDualByteGrossNet,
                               ui->wdtTypeBitMarkerGrossNet, ui->wdtTypeAlternativeGrossNet};
    for (QWidget *panel : panels)
        panel->hide();
    if (index >= 0 && index < int(std::size(panels)))
        panels[index]->show();
}

void WidgetMarkerEdit::ShowTimeoutPanels(QWidget *timeout, QWidget *characters, int reaction)
{
    timeout->setVisible(reaction != DryContactNothing);
    characters->setVisible(reaction == DryContactCharacters);
}
