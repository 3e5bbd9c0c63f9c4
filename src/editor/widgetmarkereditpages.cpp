#include "widgetmarkeredit.h"

#include <array>
#include <iterator>

#include <QComboBox>
#include <QMap>

#include "editor/editorvalues.h"
#include "editor/fieldbindings.h"
#include "model/devicetype.h"
#include "model/markerset.h"
#include "model/statustext.h"
#include "ui/countinglineedit.h"
#include "ui_widgetmarkeredit.h"

// Loading a page only shows the profile: the widgets' edit handlers still run (and lay out
// their pages), but with updating raised ChangeData records nothing.

namespace {

int intValue(const Protocol &profile, int field, int m, int index = 0)
{
    return profile.GetValue(field, m, index).toInt();
}

void setTextKeepCaret(CountingLineEdit *edit, const QString &text)
{
    const int caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(caret);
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

bool WidgetMarkerEdit::ShowPage(int m)
{
    const QMap<int, QWidget *> pages{
        {MarkerProtocolData, ui->pageGeneral},
        {MarkerNegative, ui->pageByteGeneral},
        {MarkerMotion, ui->pageByteGeneral},
        {MarkerOverload, ui->pageByteGeneral},
        {MarkerUnderload, ui->pageByteGeneral},
        {MarkerError, ui->pageByteGeneral},
        {MarkerFault, ui->pageByteGeneral},
        {MarkerNotReady, ui->pageByteGeneral},
        {MarkerStart, ui->pageStartByte},
        {MarkerFont, ui->pageFont},
        {MarkerUnits, ui->pageUnits},
        {MarkerGrossNet, ui->pageGrossNet},
        {MarkerResult, ui->pageResult},
        {MarkerDecimal, ui->pageSeparator},
        {MarkerRequired, ui->pageRequired},
        {MarkerDisplaySettings, ui->pageFontUnit},
        {MarkerNoCommunication, ui->pageZeroNoComm},
        {MarkerResultZero, ui->pageZeroNoComm},
        {MarkerAdvertisingText, ui->pageAdText},
        {MarkerBidirectional, ui->pageBidirect},
        {MarkerOtherSettings, ui->pageCustom},
        {MarkerTrafficLights, ui->pageTraficLight},
    };
    QWidget *page = pages.value(m);
    if (!page)
        return false;

    ++updating;
    if (m == MarkerDisplaySettings) {
        const bool trafficLight = protocol.commonData.deviceType == DeviceType::TrafficLightUnit;
        ui->wdtGeneralFont->setVisible(!trafficLight);
        ui->wdtGeneralUnits->setVisible(!trafficLight);
    }
    ui->swdData->setCurrentWidget(page);
    if (m == MarkerNegative) {
        ui->cbxType->clear();
        ui->cbxType->addItems({tr("In result area"), tr("Byte marker"), tr("Bit marker")});
    } else if (page == ui->pageByteGeneral) {
        ui->cbxType->clear();
        ui->cbxType->addItems(
            {tr("Byte marker"), tr("Dualbyte marker"), tr("Bit marker"), tr("Alternative marker")});
    } else if (page == ui->pageZeroNoComm) {
        ui->wdtZeroResultFormat->setVisible(m == MarkerResultZero);
    }
    --updating;
    return true;
}

void WidgetMarkerEdit::LoadPage(int m)
{
    // What a page does beyond its bindings: before them and after them.
    using W = WidgetMarkerEdit;
    struct PageRule
    {
        MarkerSet pages;
        void (WidgetMarkerEdit::*beforeRows)(int m);
        void (WidgetMarkerEdit::*afterRows)(int m);
    };
    static const PageRule rules[] = {
        {{MarkerProtocolData}, &W::ShowFrameLengthRow, nullptr},
        {{MarkerDisplaySettings}, &W::RefillDisplayLists, nullptr},
        {{MarkerAdvertisingText}, &W::ShowResultZeroButton, nullptr},
        {{MarkerNoCommunication, MarkerResultZero}, &W::RefillReactionTimeouts, nullptr},
        {{MarkerGrossNet}, nullptr, &W::LayOutGrossNetType},
        {{MarkerTrafficLights}, nullptr, &W::ShowTrafficLightPanels},
        {{MarkerOtherSettings}, &W::ShowOtherSettingsSections, &W::ShowCustomTrafficLightPanels},
    };
    const PageRule *page = nullptr;
    for (const PageRule &rule : rules) {
        if (rule.pages.contains(m))
            page = &rule;
    }

    ++updating;
    if (page && page->beforeRows)
        (this->*page->beforeRows)(m);
    bindings->FillPage(protocol, m, [this, m](const FieldBinding &row) {
        const FieldRule *rule = FieldRuleOf(row.field);
        if (rule && rule->afterLoad)
            (this->*rule->afterLoad)(protocol.GetValue(row.field, m, row.index), m);
    });
    if (page && page->afterRows)
        (this->*page->afterRows)(m);
    --updating;
    emit PageLoaded(m);
}

// ---------------------------------------------------------------------------------------------
// The pages' own steps

void WidgetMarkerEdit::ShowFrameLengthRow(int m)
{
    Q_UNUSED(m)
    ui->wdtFrameLength->setVisible(protocol.ownProtocol);
}

void WidgetMarkerEdit::RefillDisplayLists(int m)
{
    // "Scale sends ..." is offered to a built-in based profile only when it came that way.
    const std::size_t fontCount = std::size(fontTypes) - 1;
    refill(ui->cbxTypeFont, fontTypes,
           protocol.ownProtocol || protocol.fontFromFrame ? fontCount + 1 : fontCount);
    ui->wdtFontByteSettings->setVisible(intValue(protocol, FieldFontType, m)
                                        == FontData::FromFrame);
    const std::size_t unitCount = std::size(unitTypes) - 1;
    refill(ui->cbxTypeUnit, unitTypes,
           protocol.ownProtocol || protocol.unitsFromFrame ? unitCount + 1 : unitCount);
    ui->wdtUnitByteSettings->setVisible(UnitIndex(intValue(protocol, FieldUnits, m))
                                        == UnitIndexFromFrame);
}

void WidgetMarkerEdit::ShowResultZeroButton(int m)
{
    Q_UNUSED(m)
    ui->btnOpenResultZero->setVisible(protocol.ownProtocol);
}

void WidgetMarkerEdit::RefillReactionTimeouts(int m)
{
    // Both rows share the timeout list; each brings its own.
    if (m == MarkerResultZero)
        refill(ui->cbxReactionTimeout, resultZeroTimeouts);
    else
        refill(ui->cbxReactionTimeout, noCommunicationTimeouts);
}

void WidgetMarkerEdit::LayOutGrossNetType(int m)
{
    Q_UNUSED(m)
    // As the combo box's handler would, also when its index did not change.
    const int type = ui->cbxTypeGrossNet->currentIndex();
    ChangeData(KindCode(type), FieldMarkerType);
    ShowGrossNetType(type);
}

void WidgetMarkerEdit::ShowTrafficLightPanels(int m)
{
    Q_UNUSED(m)
    ShowTimeoutPanels(ui->wdtTlReactionTimeout, ui->wdtTLTimeoutBytes,
                      ui->cbxReactionTypeTl->currentIndex());
}

void WidgetMarkerEdit::ShowOtherSettingsSections(int m)
{
    const auto messages = MessageRows();
    ui->wdtCustomMessages->show();
    for (const MessageRow &message : messages)
        message.row->hide();
    bool anyMessage = false;
    for (const MessageRow &message : messages) {
        if (intValue(protocol, FieldMarkerType, message.marker) <= MarkerData::Absent)
            continue;
        anyMessage = true;
        message.row->show();
        // Up to the first zero byte, in the code page the texts are written in.
        message.edit->setText(
            StatusText(protocol.GetValue(FieldMarkerText, message.marker).toByteArray()).toText());
    }
    if (!anyMessage)
        ui->wdtCustomMessages->hide();

    ui->wdtCustomBidirectional->setVisible(intValue(protocol, FieldBidirectionalType, m) != 0);
    ui->wdtCustomTraffixLights->setVisible(protocol.commonData.trafficLights);
}

void WidgetMarkerEdit::ShowCustomTrafficLightPanels(int m)
{
    Q_UNUSED(m)
    if (protocol.commonData.trafficLights)
        ShowTimeoutPanels(ui->wdtTlReactionTimeoutCustom, ui->wdtTLTimeoutBytesCustom,
                          ui->cbxReactionTypeTlCustom->currentIndex());
}

// The user message of a status marker also stands on the page of other settings.
void WidgetMarkerEdit::ShowMessageText(const QVariant &value, int m)
{
    const QString text = ByteText(value.toByteArray());
    for (const MessageRow &message : MessageRows()) {
        if (message.marker == m)
            setTextKeepCaret(message.edit, text);
    }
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

void WidgetMarkerEdit::ShowSpecialCommandCopy(const QVariant &value, int m)
{
    Q_UNUSED(value)
    Q_UNUSED(m)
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

// ---------------------------------------------------------------------------------------------
// The field rules' layout steps

// The buttons to the font and units bytes stand while the scale sends them.
void WidgetMarkerEdit::ShowFrameByteButtons(const QVariant &value, int m)
{
    Q_UNUSED(value)
    Q_UNUSED(m)
    if (!protocol.ownProtocol)
        return;
    ui->wdtFontByteSettings->setVisible(isMarkerPresent(protocol, MarkerFont));
    ui->wdtUnitByteSettings->setVisible(isMarkerPresent(protocol, MarkerUnits));
}

void WidgetMarkerEdit::ShowFrameLength(const QVariant &value, int m)
{
    Q_UNUSED(m)
    emit protocolLengthChanged(value.toInt());
}

// The second start byte shows for a count of 2, also when the spin box did not change.
void WidgetMarkerEdit::ShowStartByteCount(const QVariant &value, int m)
{
    Q_UNUSED(m)
    on_sbxStartByteLength_valueChanged(value.toInt());
}

void WidgetMarkerEdit::ShowLoadedStartByteCount(const QVariant &value, int m)
{
    Q_UNUSED(value)
    Q_UNUSED(m)
    on_sbxStartByteLength_valueChanged(ui->sbxStartByteLength->value());
}

// The maximum of the bit position follows the bit length that the spin box holds.
void WidgetMarkerEdit::ShowSeparatorBitLengthOfSpin(const QVariant &value, int m)
{
    Q_UNUSED(value)
    Q_UNUSED(m)
    ShowSeparatorBitLength(ui->sbxResultSeparatorBitLength->value());
}

void WidgetMarkerEdit::ShowDryContactPanels(const QVariant &value, int m)
{
    Q_UNUSED(m)
    const int reaction = value.toInt();
    ShowTimeoutPanels(ui->wdtTlReactionTimeout, ui->wdtTLTimeoutBytes, reaction);
    ShowTimeoutPanels(ui->wdtTlReactionTimeoutCustom, ui->wdtTLTimeoutBytesCustom, reaction);
}

// ---------------------------------------------------------------------------------------------
// Layouts that a page load and an edit handler share

void WidgetMarkerEdit::ShowSeparatorBitLength(int bitLength)
{
    const bool twoBits = bitLength == 2;
    ui->wdtSeparatorBitfieldsOlder->setVisible(!twoBits);
    ui->sbxResultSeparatorBitPosition->setMaximum(twoBits ? 6 : 5);
    static const std::array<const char *, 4> two{"0 0", "0 1", "1 0", "1 1"};
    static const std::array<const char *, 4> three{"0 0 0", "0 0 1", "0 1 0", "0 1 1"};
    const std::array<QLabel *, 4> labels{ui->lblBitfield1, ui->lblBitfield2, ui->lblBitfield3,
                                         ui->lblBitfield4};
    const std::array<QComboBox *, 4> fields{ui->cbxBitField1, ui->cbxBitField2, ui->cbxBitField3,
                                            ui->cbxBitField4};
    for (size_t i = 0; i < labels.size(); ++i) {
        const QString bits = QString::fromLatin1(twoBits ? two[i] : three[i]);
        labels[i]->setText(bits);
        // A screen reader names each field after its label, whose bits change here.
        fields[i]->setAccessibleName(bits);
    }
}

void WidgetMarkerEdit::ShowByteMarkerPanels(int m, int index)
{
    QWidget *const allPanels[] = {ui->wdtPosition,      ui->wdtTypeByte,
                                  ui->wdtTypeBitMarker, ui->wdtTypeAlternative,
                                  ui->wdtTypeDualByte,  ui->wdtDisplayedCharacter,
                                  ui->wdtDisplayedText, ui->wdtSpecialCommand};
    for (QWidget *panel : allPanels)
        panel->hide();
    ui->wdtPosition->show();

    // The kinds by list index; the negative sign's list starts with "In result area".
    QWidget *const negativeTypes[] = {nullptr, ui->wdtTypeByte, ui->wdtTypeBitMarker};
    QWidget *const statusTypes[] = {ui->wdtTypeByte, ui->wdtTypeDualByte, ui->wdtTypeBitMarker,
                                    ui->wdtTypeAlternative};
    auto showType = [index](QWidget *const *types, int count) {
        if (index >= 0 && index < count && types[index])
            types[index]->show();
    };

    switch (m) {
    case MarkerNegative:
        ui->wdtDisplayedCharacter->show();
        if (index == 0)
            ui->wdtPosition->hide();
        showType(negativeTypes, int(std::size(negativeTypes)));
        break;
    case MarkerMotion:
        ui->wdtDisplayedCharacter->show();
        showType(statusTypes, int(std::size(statusTypes)));
        break;
    case MarkerOverload:
    case MarkerUnderload:
    case MarkerError:
    case MarkerFault:
    case MarkerNotReady:
        ui->wdtDisplayedText->show();
        ui->wdtSpecialCommand->show();
        showType(statusTypes, int(std::size(statusTypes)));
        break;
    default:
        break;
    }
}
