#include "pagefiller.h"

#include <iterator>

#include <QComboBox>
#include <QCoreApplication>
#include <QMap>

#include "editor/fieldbindings.h"
#include "editor/pagelayout.h"
#include "model/protocol.h"
#include "ui_widgetmarkeredit.h"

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

// The kinds of a byte marker; the negative sign can also stand in the result area.
const char *const negativeTypes[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "In result area"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Byte marker"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Bit marker"),
};

const char *const byteMarkerTypes[] = {
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Byte marker"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Dualbyte marker"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Bit marker"),
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Alternative marker"),
};

// The pages' texts are translated as the editor's.
QString translated(const char *text)
{
    return QCoreApplication::translate("WidgetMarkerEdit", text);
}

// Empties the combo box, then appends the first count texts, translated.
template<std::size_t N>
void refill(QComboBox *combo, const char *const (&texts)[N], std::size_t count = N)
{
    combo->clear();
    for (std::size_t i = 0; i < count && i < N; ++i)
        combo->addItem(translated(texts[i]));
}

} // namespace

PageFiller::PageFiller(Ui::WidgetMarkerEdit &ui, const FieldBindings &bindings,
                       const PageLayout &layout)
    : m_ui(ui)
    , m_bindings(bindings)
    , m_layout(layout)
{}

bool PageFiller::Show(int m) const
{
    const QMap<int, QWidget *> pages{
        {MarkerProtocolData, m_ui.pageGeneral},
        {MarkerNegative, m_ui.pageByteGeneral},
        {MarkerMotion, m_ui.pageByteGeneral},
        {MarkerOverload, m_ui.pageByteGeneral},
        {MarkerUnderload, m_ui.pageByteGeneral},
        {MarkerError, m_ui.pageByteGeneral},
        {MarkerFault, m_ui.pageByteGeneral},
        {MarkerNotReady, m_ui.pageByteGeneral},
        {MarkerStart, m_ui.pageStartByte},
        {MarkerFont, m_ui.pageFont},
        {MarkerUnits, m_ui.pageUnits},
        {MarkerGrossNet, m_ui.pageGrossNet},
        {MarkerResult, m_ui.pageResult},
        {MarkerDecimal, m_ui.pageSeparator},
        {MarkerRequired, m_ui.pageRequired},
        {MarkerDisplaySettings, m_ui.pageFontUnit},
        {MarkerNoCommunication, m_ui.pageZeroNoComm},
        {MarkerResultZero, m_ui.pageZeroNoComm},
        {MarkerAdvertisingText, m_ui.pageAdText},
        {MarkerBidirectional, m_ui.pageBidirect},
        {MarkerOtherSettings, m_ui.pageCustom},
        {MarkerTrafficLights, m_ui.pageTraficLight},
    };
    QWidget *page = pages.value(m);
    if (!page)
        return false;

    m_ui.swdData->setCurrentWidget(page);
    if (m == MarkerNegative)
        refill(m_ui.cbxType, negativeTypes);
    else if (page == m_ui.pageByteGeneral)
        refill(m_ui.cbxType, byteMarkerTypes);
    return true;
}

void PageFiller::LayOut(const Protocol &profile, int m) const
{
    if (m == MarkerDisplaySettings)
        RefillDisplayLists(profile);
    else if (m == MarkerNoCommunication || m == MarkerResultZero)
        RefillReactionTimeouts(m);
    m_layout.LayOut(profile, m, PageLayout::Occasion::Load);
}

void PageFiller::Fill(const Protocol &profile, int m) const
{
    m_bindings.FillPage(profile, m);
}

QWidget *PageFiller::CurrentPage() const
{
    return m_ui.swdData->currentWidget();
}

// ---------------------------------------------------------------------------------------------
// The pages' lists

void PageFiller::RefillDisplayLists(const Protocol &profile) const
{
    // "Scale sends ..." is offered to a built-in based profile only when it came that way.
    const std::size_t fontCount = std::size(fontTypes) - 1;
    refill(m_ui.cbxTypeFont, fontTypes,
           profile.ownProtocol || profile.fontFromFrame ? fontCount + 1 : fontCount);
    const std::size_t unitCount = std::size(unitTypes) - 1;
    refill(m_ui.cbxTypeUnit, unitTypes,
           profile.ownProtocol || profile.unitsFromFrame ? unitCount + 1 : unitCount);
}

void PageFiller::RefillReactionTimeouts(int m) const
{
    // Both rows share the timeout list; each brings its own.
    if (m == MarkerResultZero)
        refill(m_ui.cbxReactionTimeout, resultZeroTimeouts);
    else
        refill(m_ui.cbxReactionTimeout, noCommunicationTimeouts);
}
