#include "widgetmarkeredit.h"

#include <iterator>
#include <utility>

#include <QComboBox>
#include <QMap>

#include "editor/fieldbindings.h"
#include "editor/pagelayout.h"
#include "ui/accessiblechanges.h"
#include "ui_widgetmarkeredit.h"

// Loading a page only shows the profile: the widgets' edit handlers still run, but with
// updating raised ChangeData records nothing. What the page shows of itself is laid out from
// the profile before its widgets are filled, so that a range it sets holds for their values.

namespace {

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
    ui->swdData->setCurrentWidget(page);
    if (m == MarkerNegative) {
        ui->cbxType->clear();
        ui->cbxType->addItems({tr("In result area"), tr("Byte marker"), tr("Bit marker")});
    } else if (page == ui->pageByteGeneral) {
        ui->cbxType->clear();
        ui->cbxType->addItems(
            {tr("Byte marker"), tr("Dualbyte marker"), tr("Bit marker"), tr("Alternative marker")});
    }
    --updating;
    return true;
}

void WidgetMarkerEdit::LoadPage(int m)
{
    ++updating;
    if (m == MarkerDisplaySettings)
        RefillDisplayLists(m);
    else if (m == MarkerNoCommunication || m == MarkerResultZero)
        RefillReactionTimeouts(m);
    pageLayout->LayOut(protocol, m, PageLayout::Occasion::Load);
    // A new profile's first page takes the keyboard before it is filled: a screen reader then
    // hears of its first field's focus first, and of its value after.
    if (std::exchange(arriving, false) && isVisible())
        FocusFirstField();
    bindings->FillPage(protocol, m);
    --updating;
    accessibleChanges->PageFilled(ui->swdData->currentWidget());
    emit PageLoaded(m);
}

// ---------------------------------------------------------------------------------------------
// The pages' lists

void WidgetMarkerEdit::RefillDisplayLists(int m)
{
    Q_UNUSED(m)
    // "Scale sends ..." is offered to a built-in based profile only when it came that way.
    const std::size_t fontCount = std::size(fontTypes) - 1;
    refill(ui->cbxTypeFont, fontTypes,
           protocol.ownProtocol || protocol.fontFromFrame ? fontCount + 1 : fontCount);
    const std::size_t unitCount = std::size(unitTypes) - 1;
    refill(ui->cbxTypeUnit, unitTypes,
           protocol.ownProtocol || protocol.unitsFromFrame ? unitCount + 1 : unitCount);
}

void WidgetMarkerEdit::RefillReactionTimeouts(int m)
{
    // Both rows share the timeout list; each brings its own.
    if (m == MarkerResultZero)
        refill(ui->cbxReactionTimeout, resultZeroTimeouts);
    else
        refill(ui->cbxReactionTimeout, noCommunicationTimeouts);
}

void WidgetMarkerEdit::ShowFrameLength(const QVariant &value, int m)
{
    Q_UNUSED(m)
    emit protocolLengthChanged(value.toInt());
}
