#include "widgetmarkeredit.h"

#include "editor/fieldbindings.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui_widgetmarkeredit.h"

// The edit handlers hand a widget's new value to the binding table, which makes it one field
// change; ChangeData records nothing while the editor fills the widgets itself. No handler lays
// out its page: the page follows the profile (PageLayout).

namespace {

// The display's special characters that the insert buttons put into the advertising text.
enum SpecialCharacter {
    ArrowRight = 0x81,
    ArrowLeft = 0x82,
    ArrowDown = 0x83,
    ArrowUp = 0x84,
    Euro = 0x85,
    Pound = 0x86,
    Pause = 0x8A,
    ClearDisplay = 0x8B,
};

// The bytes of a bidirectional frame as its editor holds them.
QByteArray frameBytes(const WidgetBidirectionalFrame *frame)
{
    const QVector<char> bytes = frame->GetData();
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace

void WidgetMarkerEdit::ChangeBound(const QWidget *widget, const QVariant &shown)
{
    const std::optional<FieldBindings::Change> change = m_bindings->ChangeOf(widget, shown);
    if (!change)
        return;
    // Enter confirms a typed number by reporting it once more: that still belongs to the typing.
    const int marker = change->marker == MarkerNone ? CurrentMarker() : change->marker;
    const bool repeated =
        m_inMacro && protocol.GetValue(change->field, marker, change->index) == change->value;
    if (change->typed || repeated)
        BeginTextMacro(change->field);
    else if (m_updating == 0)
        // A step (an arrow of a spin box after typed digits, a pick) closes what was typed
        // before it.
        EndTextMacro();
    ChangeData(change->value, change->field, change->marker, change->index);
}

// ---------------------------------------------------------------------------------------------
// Text fields

void WidgetMarkerEdit::on_ledName_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledName, arg1);
}

void WidgetMarkerEdit::on_ledAdText_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledAdText, arg1);
}

void WidgetMarkerEdit::on_ledGeneralCustomText_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledGeneralCustomText, arg1);
}

void WidgetMarkerEdit::on_ledCustomTextMaxWeight_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledCustomTextMaxWeight, arg1);
}

void WidgetMarkerEdit::on_ledCustomTextMinWeight_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledCustomTextMinWeight, arg1);
}

void WidgetMarkerEdit::on_ledCustomTextError_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledCustomTextError, arg1);
}

void WidgetMarkerEdit::on_ledCustomTextFault_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledCustomTextFault, arg1);
}

void WidgetMarkerEdit::on_ledCustomTextNotReady_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledCustomTextNotReady, arg1);
}

void WidgetMarkerEdit::on_ledReactionText_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledReactionText, arg1);
}

void WidgetMarkerEdit::on_ledBidirTerminalIP_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledBidirTerminalIP, arg1);
}

void WidgetMarkerEdit::on_ledBidirTerminalIP2_textChanged(const QString &arg1)
{
    ChangeBound(m_ui->ledBidirTerminalIP2, arg1);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void WidgetMarkerEdit::on_btnFontSettings_clicked()
{
    SelectMarker(MarkerFont);
}

void WidgetMarkerEdit::on_btnUnitSettings_clicked()
{
    SelectMarker(MarkerUnits);
}

void WidgetMarkerEdit::on_btnOpenResultSeparatorMarker_clicked()
{
    SelectMarker(MarkerDecimal);
}

void WidgetMarkerEdit::on_btnOpenAdvertisingText_clicked()
{
    SelectMarker(MarkerAdvertisingText);
}

void WidgetMarkerEdit::on_btnOpenNoCommunication_clicked()
{
    SelectMarker(MarkerNoCommunication);
}

void WidgetMarkerEdit::on_btnOpenResultZero_clicked()
{
    SelectMarker(MarkerResultZero);
}

void WidgetMarkerEdit::on_btnInsertArrowRight_clicked()
{
    m_ui->ledAdText->InsertChar(ArrowRight);
}

void WidgetMarkerEdit::on_btnInsertArrowLeft_clicked()
{
    m_ui->ledAdText->InsertChar(ArrowLeft);
}

void WidgetMarkerEdit::on_btnInsertArrowDown_clicked()
{
    m_ui->ledAdText->InsertChar(ArrowDown);
}

void WidgetMarkerEdit::on_btnInsertArrowUp_clicked()
{
    m_ui->ledAdText->InsertChar(ArrowUp);
}

void WidgetMarkerEdit::on_btnInsertEuro_clicked()
{
    m_ui->ledAdText->InsertChar(Euro);
}

void WidgetMarkerEdit::on_btnInsertPound_clicked()
{
    m_ui->ledAdText->InsertChar(Pound);
}

void WidgetMarkerEdit::on_btnInsertPause_clicked()
{
    m_ui->ledAdText->InsertChar(Pause);
}

void WidgetMarkerEdit::on_btnInsertClear_clicked()
{
    m_ui->ledAdText->InsertChar(ClearDisplay);
}

void WidgetMarkerEdit::on_btnSend_clicked()
{
    emit SendClicked();
}

// ---------------------------------------------------------------------------------------------
// Choices

void WidgetMarkerEdit::on_cbxSerialSpeed_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxSerialSpeed, index);
}

void WidgetMarkerEdit::on_cbxSerialParity_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxSerialParity, index);
}

void WidgetMarkerEdit::on_cbxSerialDataBits_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxSerialDataBits, index);
}

void WidgetMarkerEdit::on_cbxLanProtocol_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxLanProtocol, index);
}

void WidgetMarkerEdit::on_cbxType_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxType, index);
}

void WidgetMarkerEdit::on_cbxBitActiveState_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitActiveState, index);
}

void WidgetMarkerEdit::on_cbxSpecialCommand_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxSpecialCommand, index);
}

void WidgetMarkerEdit::on_cbxTypeGrossNet_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxTypeGrossNet, index);
}

void WidgetMarkerEdit::on_cbxBitActiveStateGross_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitActiveStateGross, index);
}

void WidgetMarkerEdit::on_cbxBitActiveStateNet_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitActiveStateNet, index);
}

void WidgetMarkerEdit::on_cbxResultShowEveryCharacter_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxResultShowEveryCharacter, arg1);
}

void WidgetMarkerEdit::on_cbxResultShowEveryCharacter2_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxResultShowEveryCharacter2, arg1);
}

void WidgetMarkerEdit::on_cbxTypeResultFormat_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxTypeResultFormat, index);
}

void WidgetMarkerEdit::on_cbxResultLeadingZeros_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxResultLeadingZeros, arg1);
}

void WidgetMarkerEdit::on_cbxResultLeadingZeros2_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxResultLeadingZeros2, arg1);
}

void WidgetMarkerEdit::on_cbxBitField1_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField1, index);
}

void WidgetMarkerEdit::on_cbxBitField2_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField2, index);
}

void WidgetMarkerEdit::on_cbxBitField3_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField3, index);
}

void WidgetMarkerEdit::on_cbxBitField4_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField4, index);
}

void WidgetMarkerEdit::on_cbxBitField5_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField5, index);
}

void WidgetMarkerEdit::on_cbxBitField6_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField6, index);
}

void WidgetMarkerEdit::on_cbxBitField7_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField7, index);
}

void WidgetMarkerEdit::on_cbxBitField8_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBitField8, index);
}

void WidgetMarkerEdit::on_cbxTypeFont_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxTypeFont, index);
}

void WidgetMarkerEdit::on_cbxTypeUnit_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxTypeUnit, index);
}

void WidgetMarkerEdit::on_cbxBrightness_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBrightness, index);
}

void WidgetMarkerEdit::on_cbxBrightnessProfile_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBrightnessProfile, index);
}

void WidgetMarkerEdit::on_cbxReactionType_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionType, index);
}

void WidgetMarkerEdit::on_cbxReactionTimeout_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionTimeout, index);
}

void WidgetMarkerEdit::on_cbxReactionKeepZero_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxReactionKeepZero, arg1);
}

void WidgetMarkerEdit::on_cbxAdTextBold_stateChanged(int arg1)
{
    ChangeBound(m_ui->cbxAdTextBold, arg1);
}

void WidgetMarkerEdit::on_cbxBidirType_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBidirType, index);
}

void WidgetMarkerEdit::on_cbxBidirConnectionType_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBidirConnectionType, index);
}

void WidgetMarkerEdit::on_cbxBidirQueryFreq_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxBidirQueryFreq, index);
}

void WidgetMarkerEdit::on_wdtBidirectFrameReceipt_LengthChanged(int length)
{
    ChangeBound(m_ui->wdtBidirectFrameReceipt, length);
}

void WidgetMarkerEdit::on_wdtBidirectFrameQuery_LengthChanged(int length)
{
    ChangeBound(m_ui->wdtBidirectFrameQuery, length);
}

void WidgetMarkerEdit::on_wdtBidirectFrameReceipt_DataChanged(int index, char data)
{
    Q_UNUSED(index)
    Q_UNUSED(data)
    // The whole frame is one change, whichever byte moved.
    ChangeBound(m_ui->wdtBidirectFrameReceipt, frameBytes(m_ui->wdtBidirectFrameReceipt));
}

void WidgetMarkerEdit::on_wdtBidirectFrameQuery_DataChanged(int index, char data)
{
    Q_UNUSED(index)
    Q_UNUSED(data)
    ChangeBound(m_ui->wdtBidirectFrameQuery, frameBytes(m_ui->wdtBidirectFrameQuery));
}

void WidgetMarkerEdit::on_cbxReactionTypeTl_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionTypeTl, index);
}

void WidgetMarkerEdit::on_cbxReactionTypeTlCustom_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionTypeTlCustom, index);
}

void WidgetMarkerEdit::on_cbxReactionTimeoutTl_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionTimeoutTl, index);
}

void WidgetMarkerEdit::on_cbxReactionTimeoutTlCustom_currentIndexChanged(int index)
{
    ChangeBound(m_ui->cbxReactionTimeoutTlCustom, index);
}

// ---------------------------------------------------------------------------------------------
// Numbers

void WidgetMarkerEdit::on_sbxProtocolLength_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxProtocolLength, arg1);
}

void WidgetMarkerEdit::on_sbxLanPort_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxLanPort, arg1);
}

void WidgetMarkerEdit::on_sbxPosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxPosition, arg1);
}

void WidgetMarkerEdit::on_sbxPositionTL_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxPositionTL, arg1);
}

void WidgetMarkerEdit::on_sbxBitPosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxBitPosition, arg1);
}

void WidgetMarkerEdit::on_sbxSpecialCommandFrom_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxSpecialCommandFrom, arg1);
}

void WidgetMarkerEdit::on_sbxSpecialCommandTo_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxSpecialCommandTo, arg1);
}

void WidgetMarkerEdit::on_sbxStartByteLength_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxStartByteLength, arg1);
}

void WidgetMarkerEdit::on_sbxFontBytePosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxFontBytePosition, arg1);
}

void WidgetMarkerEdit::on_sbxUnitBytePosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxUnitBytePosition, arg1);
}

void WidgetMarkerEdit::on_sbxUnitByteLength_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxUnitByteLength, arg1);
}

void WidgetMarkerEdit::on_sbxPositionGrossNet_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxPositionGrossNet, arg1);
}

void WidgetMarkerEdit::on_sbxBitPositionGrossNet_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxBitPositionGrossNet, arg1);
}

void WidgetMarkerEdit::on_sbxResultByteStart_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxResultByteStart, arg1);
}

void WidgetMarkerEdit::on_sbxResultByteLength_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxResultByteLength, arg1);
}

void WidgetMarkerEdit::on_sbxResultSeparatorPosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxResultSeparatorPosition, arg1);
}

void WidgetMarkerEdit::on_sbxResultSeparatorBitLength_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxResultSeparatorBitLength, arg1);
}

void WidgetMarkerEdit::on_sbxResultSeparatorBitPosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxResultSeparatorBitPosition, arg1);
}

void WidgetMarkerEdit::on_sbxRequiredByteCount_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxRequiredByteCount, arg1);
}

void WidgetMarkerEdit::on_sbxRequiredBytePosition_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxRequiredBytePosition, arg1);
}

void WidgetMarkerEdit::on_sbxRequiredBytePosition2_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxRequiredBytePosition2, arg1);
}

void WidgetMarkerEdit::on_sbxFontSpeed_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxFontSpeed, arg1);
}

void WidgetMarkerEdit::on_sliFontSpeed_valueChanged(int value)
{
    ChangeBound(m_ui->sliFontSpeed, value);
}

void WidgetMarkerEdit::on_sbxFontCharGap_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxFontCharGap, arg1);
}

void WidgetMarkerEdit::on_sbxBrightnessManual_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxBrightnessManual, arg1);
}

void WidgetMarkerEdit::on_sbxBrightnessManual_editingFinished()
{
    // Typed values snap down to the steps the display has.
    const int step = m_ui->sbxBrightnessManual->singleStep();
    if (step > 0)
        m_ui->sbxBrightnessManual->setValue(step * (m_ui->sbxBrightnessManual->value() / step));
}

void WidgetMarkerEdit::on_sliBrightnessManual_valueChanged(int value)
{
    ChangeBound(m_ui->sliBrightnessManual, value);
}

void WidgetMarkerEdit::on_sbxAdSpeed_valueChanged(int arg1)
{
    ChangeBound(m_ui->sbxAdSpeed, arg1);
}

void WidgetMarkerEdit::on_sliAdSpeed_valueChanged(int value)
{
    ChangeBound(m_ui->sliAdSpeed, value);
}

// ---------------------------------------------------------------------------------------------
// Byte pickers

void WidgetMarkerEdit::on_wbpGeneralCharacterSent_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharacterSent, value);
}

void WidgetMarkerEdit::on_wbpGeneralCharacterSentFirst_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharacterSentFirst, value);
}

void WidgetMarkerEdit::on_wbpGeneralCharacterSentAlt1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharacterSentAlt1, value);
}

void WidgetMarkerEdit::on_wbpGeneralCharacterSentSecond_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharacterSentSecond, value);
}

void WidgetMarkerEdit::on_wbpGeneralCharacterSentAlt2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharacterSentAlt2, value);
}

void WidgetMarkerEdit::on_wbpGeneralCharDisplayed_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGeneralCharDisplayed, value);
}

void WidgetMarkerEdit::on_wbpStartByte_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpStartByte, value);
}

void WidgetMarkerEdit::on_wbpStartByte2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpStartByte2, value);
}

void WidgetMarkerEdit::on_wbpFontByteNormal1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpFontByteNormal1, value);
}

void WidgetMarkerEdit::on_wbpFontByteNormal2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpFontByteNormal2, value);
}

void WidgetMarkerEdit::on_wbpFontByteBold1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpFontByteBold1, value);
}

void WidgetMarkerEdit::on_wbpFontByteBold2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpFontByteBold2, value);
}

void WidgetMarkerEdit::on_wbpFontByteBold3_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpFontByteBold3, value);
}

void WidgetMarkerEdit::on_wbpUnitByteKg1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteKg1, value);
}

void WidgetMarkerEdit::on_wbpUnitByteKg2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteKg2, value);
}

void WidgetMarkerEdit::on_wbpUnitByteT1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteT1, value);
}

void WidgetMarkerEdit::on_wbpUnitByteT2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteT2, value);
}

void WidgetMarkerEdit::on_wbpUnitByteLb1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteLb1, value);
}

void WidgetMarkerEdit::on_wbpUnitByteLb2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteLb2, value);
}

void WidgetMarkerEdit::on_wbpUnitByteOz1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteOz1, value);
}

void WidgetMarkerEdit::on_wbpUnitByteOz2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteOz2, value);
}

void WidgetMarkerEdit::on_wbpUnitByteG1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteG1, value);
}

void WidgetMarkerEdit::on_wbpUnitByteG2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpUnitByteG2, value);
}

void WidgetMarkerEdit::on_wbpGrossCharacterSent_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGrossCharacterSent, value);
}

void WidgetMarkerEdit::on_wbpGrossCharacterSentFirst_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGrossCharacterSentFirst, value);
}

void WidgetMarkerEdit::on_wbpGrossCharacterSentAlt1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGrossCharacterSentAlt1, value);
}

void WidgetMarkerEdit::on_wbpGrossCharacterSentSecond_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGrossCharacterSentSecond, value);
}

void WidgetMarkerEdit::on_wbpGrossCharacterSentAlt2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpGrossCharacterSentAlt2, value);
}

void WidgetMarkerEdit::on_wbpNetCharacterSent_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpNetCharacterSent, value);
}

void WidgetMarkerEdit::on_wbpNetCharacterSentFirst_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpNetCharacterSentFirst, value);
}

void WidgetMarkerEdit::on_wbpNetCharacterSentAlt1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpNetCharacterSentAlt1, value);
}

void WidgetMarkerEdit::on_wbpNetCharacterSentSecond_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpNetCharacterSentSecond, value);
}

void WidgetMarkerEdit::on_wbpNetCharacterSentAlt2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpNetCharacterSentAlt2, value);
}

void WidgetMarkerEdit::on_wbpResultSeparatorSent_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpResultSeparatorSent, value);
}

void WidgetMarkerEdit::on_wbpResultSeparatorDisplayed_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpResultSeparatorDisplayed, value);
}

void WidgetMarkerEdit::on_wbpResultSeparatorDisplayed2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpResultSeparatorDisplayed2, value);
}

void WidgetMarkerEdit::on_wbpIgnoredBytes_DataChanged(QList<bool> data)
{
    ChangeBound(m_ui->wbpIgnoredBytes, QVariant::fromValue(data));
}

void WidgetMarkerEdit::on_wbpRequiredCharacterSent_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpRequiredCharacterSent, value);
}

void WidgetMarkerEdit::on_wbpRequiredCharacterSent2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpRequiredCharacterSent2, value);
}

void WidgetMarkerEdit::on_wbpTlReactionDisplayed1_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlReactionDisplayed1, value);
}

void WidgetMarkerEdit::on_wbpTlReactionDisplayed1Custom_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlReactionDisplayed1Custom, value);
}

void WidgetMarkerEdit::on_wbpTlReactionDisplayed2_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlReactionDisplayed2, value);
}

void WidgetMarkerEdit::on_wbpTlReactionDisplayed2Custom_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlReactionDisplayed2Custom, value);
}

void WidgetMarkerEdit::on_wbpTlDryContactRed_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlDryContactRed, value);
}

void WidgetMarkerEdit::on_wbpTlDryContactGreen_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlDryContactGreen, value);
}

void WidgetMarkerEdit::on_wbpTlRedFull_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlRedFull, value);
}

void WidgetMarkerEdit::on_wbpTlGreenFull_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlGreenFull, value);
}

void WidgetMarkerEdit::on_wbpTlRedArrowDown_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlRedArrowDown, value);
}

void WidgetMarkerEdit::on_wbpTlGreenArrowDown_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlGreenArrowDown, value);
}

void WidgetMarkerEdit::on_wbpTlRedArrowUp_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlRedArrowUp, value);
}

void WidgetMarkerEdit::on_wbpTlGreenArrowUp_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlGreenArrowUp, value);
}

void WidgetMarkerEdit::on_wbpTlRedArrowLeft_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlRedArrowLeft, value);
}

void WidgetMarkerEdit::on_wbpTlGreenArrowLeft_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlGreenArrowLeft, value);
}

void WidgetMarkerEdit::on_wbpTlRedArrowRight_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlRedArrowRight, value);
}

void WidgetMarkerEdit::on_wbpTlGreenArrowRight_ValueChanged(int value)
{
    ChangeBound(m_ui->wbpTlGreenArrowRight, value);
}
