#include "widgetmarkeredit.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QMap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include "editor/datachangecommand.h"
#include "editor/editorvalues.h"
#include "editor/fieldbindings.h"
#include "model/devicetype.h"
#include "model/framenodes.h"
#include "model/markerset.h"
#include "ui/menupopup.h"
#include "ui/settings.h"
#include "ui/slotsbyname.h"
#include "ui/splitterlayout.h"
#include "ui/uiutils.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgettablecell.h"
#include "ui_widgetmarkeredit.h"

namespace {

const QString iconDelete = QStringLiteral(":/icons/resources/icons/delete.png");
const QString iconAdd = QStringLiteral(":/icons/resources/icons/add.png");

const char subtextProtocolData[] = QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Name and connection");
const char subtextDisplaySettings[] =
    QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Font, units and brightness");
const char subtextBrightness[] = QT_TRANSLATE_NOOP("WidgetMarkerEdit", "Brightness");

} // namespace

WidgetMarkerEdit::WidgetMarkerEdit(QWidget *parent)
    : QWidget(parent)
    , protocol(DeviceType::Unset, false)
    , ui(std::make_unique<Ui::WidgetMarkerEdit>())
{
    qRegisterMetaType<QVector<FrameNode>>();
    ui->setupUi(this);
    ConnectSlotsByName(this);
    undoStack.setUndoLimit(UndoLimit);
    bindings = std::make_unique<FieldBindings>(this);

    for (WidgetBytePicker *second : {ui->wbpUnitByteKg2, ui->wbpUnitByteT2, ui->wbpUnitByteLb2,
                                     ui->wbpUnitByteOz2, ui->wbpUnitByteG2})
        second->hide();
    ui->wdtResultDecimal->hide();
    ui->wdtResultMultiplier->hide();
    ShowSeparatorBitLength(2);
    ui->gbxRequiredByte2->hide();
    ui->wdtReactionTimeout->hide();
    ui->wdtAdvertisingButton->hide();
    ui->wdtReactionText->hide();
    ui->wdtBrightnessManual->show();
    ui->wdtBrightnessAuto->hide();
    ui->wdtFontByteSettings->hide();
    ui->wdtUnitByteSettings->hide();
    ui->gbxBidirQuery->show();
    ui->gbxBidirReceipt->hide();
    ui->wdtBidirTerminalIP->show();

    SetIpValidator(ui->ledBidirTerminalIP);
    SetIpValidator(ui->ledBidirTerminalIP2);

    const QString adChars = QStringLiteral(":/AdSpecialChar/resources/adchars/");
    const QMap<int, QString> images{
        {8, adChars + QStringLiteral("arrowRight.png")},
        {9, adChars + QStringLiteral("arrowLeft.png")},
        {10, adChars + QStringLiteral("arrowDown.png")},
        {11, adChars + QStringLiteral("arrowUp.png")},
        {12, adChars + QStringLiteral("power_on.png")},
        {32, adChars + QStringLiteral("power_off.png")},
    };
    for (WidgetBytePicker *picker :
         {ui->wbpTlDryContactRed, ui->wbpTlDryContactGreen, ui->wbpTlReactionDisplayed1,
          ui->wbpTlReactionDisplayed2, ui->wbpTlReactionDisplayed1Custom,
          ui->wbpTlReactionDisplayed2Custom})
        picker->SetMap(images);

    ui->wdtIgnoredBytes->hide();
    UpdateNumberFormat();
}

WidgetMarkerEdit::~WidgetMarkerEdit()
{
    // The children die after this class's part: nothing they emit on the way may reach it.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        child->blockSignals(true);
    ui.reset();
}

// ---------------------------------------------------------------------------------------------
// Interface to the main window

void WidgetMarkerEdit::SetProtocol(Protocol profile)
{
    protocol = std::move(profile);
    UpdateMarkerList(protocol);
    emit protocolLengthChanged(protocol.GetValue(FieldLength, MarkerNone, 0).toInt());
    ClearUndo();
}

void WidgetMarkerEdit::SetDeviceType(int deviceType, bool trafficLights)
{
    protocol.commonData.deviceType = deviceType;
    protocol.commonData.trafficLights = trafficLights;
    UpdateMarkerList(protocol);
}

void WidgetMarkerEdit::Retranslate()
{
    const FrameBatch batch(this);
    ui->retranslateUi(this);
    // The form's texts of the bit-field labels are those of three bits.
    ShowSeparatorBitLength(ui->sbxResultSeparatorBitLength->value());
    // A list never filled has no texts to translate: the first profile fills it.
    if (!shownRows.isEmpty())
        UpdateDataList(true);
    RefreshProtocolFrame();
}

void WidgetMarkerEdit::UpdateNumberFormat()
{
    const bool hex = NumberFormat() == HexadecimalFormat;
    const QList<WidgetBytePicker *> pickers = bindings->BytePickers();
    for (WidgetBytePicker *picker : pickers)
        picker->SetHex(hex);
}

void WidgetMarkerEdit::SelectMarker(int m)
{
    for (int row = 0; row < ui->twdDataList->rowCount(); ++row) {
        if (RowMarker(row) == m) {
            ui->twdDataList->selectRow(row);
            return;
        }
    }
}

int WidgetMarkerEdit::RowMarker(int row) const
{
    const auto *cell = qobject_cast<WidgetTableCell *>(ui->twdDataList->cellWidget(row, 0));
    return cell ? cell->Type() : int(MarkerNone);
}

int WidgetMarkerEdit::CurrentMarker() const
{
    const int row = SelectedRow(ui->twdDataList);
    return row < 0 ? int(MarkerNone) : RowMarker(row);
}

bool WidgetMarkerEdit::CanUndo() const
{
    return undoStack.canUndo();
}

bool WidgetMarkerEdit::CanRedo() const
{
    return undoStack.canRedo();
}

void WidgetMarkerEdit::Undo()
{
    const FrameBatch batch(this);
    if (undoStack.canUndo())
        undoStack.undo();
}

void WidgetMarkerEdit::Redo()
{
    const FrameBatch batch(this);
    if (undoStack.canRedo())
        undoStack.redo();
}

void WidgetMarkerEdit::ClearUndo()
{
    undoStack.clear();
    // Clearing also drops an open macro; the next keystroke opens a new one.
    inMacro = false;
}

bool WidgetMarkerEdit::RestoreGeometry()
{
    return RestoreSplitterLayout(ui->splitterLeft, SettingsKey::MarkerEditSplitterGeo,
                                 SettingsKey::MarkerEditSplitterState);
}

void WidgetMarkerEdit::SaveGeometry()
{
    SetSettingsValues(*OpenSettings(), GeometryValues());
}

QVariantMap WidgetMarkerEdit::GeometryValues() const
{
    return SplitterLayout(ui->splitterLeft, SettingsKey::MarkerEditSplitterGeo,
                          SettingsKey::MarkerEditSplitterState);
}

// ---------------------------------------------------------------------------------------------
// Marker set

void WidgetMarkerEdit::UpdateMarkerList(const Protocol &profile)
{
    // An unset class keeps the list of the profile before.
    if (profile.commonData.deviceType == DeviceType::Unset)
        return;
    markers = presentMarkers(profile);
}

// The profile holds a marker while its row stands: an addition writes the kind before the rows
// are rebuilt, a removal writes it after, so that the rebuild loads the page once, as the
// profile then holds it.
bool WidgetMarkerEdit::AddMarker(Marker m)
{
    if (markers.contains(m))
        return false;
    const FrameBatch batch(this);
    markers.append(m);
    std::sort(markers.begin(), markers.end());
    const EnablingField enabling = enablingField(m);
    ChangeData(enabling.addValue, enabling.field, m, 0);
    // Straight to the new part's row: a stop at the first row would load its page for nothing.
    UpdateDataListAt(m);
    RefreshProtocolFrame();
    return true;
}

bool WidgetMarkerEdit::RemoveMarker(Marker m)
{
    if (!markers.contains(m))
        return false;
    const FrameBatch batch(this);
    const int selected = CurrentMarker();
    markers.removeAll(m);
    UpdateDataListAt(static_cast<Marker>(selected));
    ChangeData(0, enablingField(m).field, m, 0);
    RefreshProtocolFrame();
    return true;
}

QList<Marker> WidgetMarkerEdit::AvailableMarkers() const
{
    return availableMarkers();
}

void WidgetMarkerEdit::onAddMarker(int i)
{
    Q_UNUSED(i)
    QPointer<MenuPopup> popup = new MenuPopup(this);
    const QList<Marker> addable = addableMarkers(protocol, markers);
    for (Marker kind : addable)
        popup->addAction(Protocol::ItemName(kind))->setData(int(kind));
    const int last = ui->twdDataList->rowCount() - 1;
    QWidget *addRow = last >= 0 ? ui->twdDataList->cellWidget(last, 0) : nullptr;
    const QPoint position = addRow ? addRow->mapToGlobal(QPoint(ui->twdDataList->width(), 0))
                                   : ui->twdDataList->mapToGlobal(QPoint());
    QAction *chosen = popup->Exec(position);
    // Added once the popup is closed: the rebuild then replaces the add row only after the
    // click on its button has been handled.
    const int kind = chosen ? chosen->data().toInt() : -1;
    delete popup.data();
    if (isOptionalKind(kind))
        AddMarker(static_cast<Marker>(kind));
}

void WidgetMarkerEdit::on_widgetDataCell_ButtonClicked(int index)
{
    if (isOptionalKind(index))
        RemoveMarker(static_cast<Marker>(index));
}

// ---------------------------------------------------------------------------------------------
// Field changes

void WidgetMarkerEdit::ChangeData(const QVariant &value, int field, int m, int index)
{
    const FrameBatch batch(this);
    if (updating == 0) {
        const int marker = m == MarkerNone ? CurrentMarker() : m;
        auto command = std::make_unique<DataChangeCommand>(
            value, field, marker, index, &protocol,
            [this](const QVariant &written, int writtenField, int writtenMarker, int writtenIndex) {
                UpdateField(written, writtenField, writtenMarker, writtenIndex);
            });
        command->setText(QString::number(field));
        undoStack.push(command.release());
    }
    if (isNodeField(field))
        RefreshProtocolFrame();
}

void WidgetMarkerEdit::BeginTextMacro(int field)
{
    if (inMacro || updating != 0)
        return;
    inMacro = true;
    undoStack.beginMacro(QString::number(field));
}

void WidgetMarkerEdit::EndTextMacro()
{
    if (!inMacro)
        return;
    undoStack.endMacro();
    inMacro = false;
}

void WidgetMarkerEdit::on_ledName_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledGeneralCustomText_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledReactionText_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledBidirTerminalIP_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledBidirTerminalIP2_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledAdText_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledCustomTextMinWeight_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledCustomTextMaxWeight_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledCustomTextError_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledCustomTextFault_editingFinished()
{
    EndTextMacro();
}
void WidgetMarkerEdit::on_ledCustomTextNotReady_editingFinished()
{
    EndTextMacro();
}

// ---------------------------------------------------------------------------------------------
// Field display

void WidgetMarkerEdit::ShowSeparatorBitLength(int bitLength)
{
    const bool twoBits = bitLength == 2;
    ui->wdtSeparatorBitfieldsOlder->setVisible(!twoBits);
    ui->sbxResultSeparatorBitPosition->setMaximum(twoBits ? 6 : 5);
    static const std::array<const char *, 4> two{"0 0", "0 1", "1 0", "1 1"};
    static const std::array<const char *, 4> three{"0 0 0", "0 0 1", "0 1 0", "0 1 1"};
    const std::array<QLabel *, 4> labels{ui->lblBitfield1, ui->lblBitfield2, ui->lblBitfield3,
                                         ui->lblBitfield4};
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(QString::fromLatin1(twoBits ? two[i] : three[i]));
}

void WidgetMarkerEdit::UpdateField(const QVariant &value, int field, int m, int index)
{
    if (m != CurrentMarker())
        SelectMarker(m);

    ++updating;
    const FieldRule *rule = FieldRuleOf(field);
    bool refilled = false;
    if (SwitchKind(value, field, m, refilled)) {
        bindings->Show(value, field, m, index);
        if (rule && rule->afterShow)
            (this->*rule->afterShow)(value, m);
        // What the page shows may depend on the value (the negative sign has no position of
        // its own while in the result area): show it as the profile now holds it, unless the
        // switch rebuilt the list, which loaded it so already.
        if (rule && rule->reloadsPage && !refilled && m == CurrentMarker())
            LoadPage(m);
    }
    --updating;
}

// The fields whose display does more than set their widgets.
const WidgetMarkerEdit::FieldRule *WidgetMarkerEdit::FieldRuleOf(int field)
{
    using W = WidgetMarkerEdit;
    static const FieldRule rules[] = {
        {FieldLength, &W::ShowFrameLength, nullptr},
        {FieldMarkerType, nullptr, nullptr, true},
        {FieldMarkerText, &W::ShowMessageText, nullptr},
        {FieldSpecId, &W::ShowSpecialCommandCopy, &W::ShowSpecialCommandCopy},
        {FieldStartByteLength, &W::ShowStartByteCount, &W::ShowLoadedStartByteCount},
        {FieldMultiplierLength, &W::ShowSeparatorBitLengthOfSpin, &W::ShowSeparatorBitLengthOfSpin},
        {FieldFontType, &W::ShowFrameByteButtons, nullptr},
        {FieldUnits, &W::ShowFrameByteButtons, nullptr},
        {FieldDryContactReaction, &W::ShowDryContactPanels, nullptr},
    };
    for (const FieldRule &rule : rules) {
        if (rule.field == field)
            return &rule;
    }
    return nullptr;
}

bool WidgetMarkerEdit::SwitchKind(const QVariant &value, int field, int m, bool &refilled)
{
    const int kind = switchedKind(field, m);
    // A profile based on a built-in one has no markers of its own to switch.
    if (kind == MarkerNone || !protocol.ownProtocol)
        return true;
    const bool on = isPresentValue(kind, value.toInt());
    refilled = on ? AddMarker(static_cast<Marker>(kind)) : RemoveMarker(static_cast<Marker>(kind));
    return on || enablingField(kind).IsChoice();
}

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
// Data list

QList<Marker> WidgetMarkerEdit::SortMarkersByName(QList<Marker> list) const
{
    return sortMarkersByName(std::move(list));
}

void WidgetMarkerEdit::UpdateDataList(bool keepSelection)
{
    const int selected = SelectedRow(ui->twdDataList);
    RefillDataList([&] { return keepSelection ? selected : 0; });
}

void WidgetMarkerEdit::UpdateDataListAt(Marker selected)
{
    RefillDataList([&] {
        for (int row = 0; row < ui->twdDataList->rowCount(); ++row) {
            if (RowMarker(row) == selected)
                return row;
        }
        return 0;
    });
}

void WidgetMarkerEdit::RefillDataList(const std::function<int()> &selectedRow)
{
    const FrameBatch batch(this);
    ++updating;
    wantedRows.clear();
    if (!protocol.ownProtocol)
        FillDataListPredefined();
    else if (protocol.commonData.deviceType == DeviceType::TrafficLightUnit)
        FillDataListTrafficLight();
    else
        FillDataListCustom();
    {
        // Whatever the changing rows would start is superseded by the new selection, which
        // starts from none so that the selection handler shows the page.
        const QSignalBlocker blocker(ui->twdDataList);
        SyncRows();
        ui->twdDataList->clearSelection();
    }

    // The selection handler shows and loads the page of the row.
    const int row = selectedRow();
    if (row >= 0 && row < ui->twdDataList->rowCount())
        ui->twdDataList->selectRow(row);
    else
        LoadPage(CurrentMarker());
    --updating;
}

void WidgetMarkerEdit::SyncRows()
{
    // Rebuilding a row widget is slow: rows that stay keep theirs, and only the rows of an
    // added or removed part come or go.
    QTableWidget *list = ui->twdDataList;
    int row = 0;
    for (const DataRow &wanted : qAsConst(wantedRows)) {
        int found = -1;
        for (int r = row; r < shownRows.size() && found < 0; ++r) {
            if (shownRows.at(r) == wanted)
                found = r;
        }
        if (found < 0) {
            list->insertRow(row);
            WidgetTableCell *cell = MakeCell(wanted);
            list->setCellWidget(row, 0, cell);
            // The row widget paints the row; the item tells a screen reader what it says.
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(Qt::AccessibleTextRole, cell->AccessibleText());
            list->setItem(row, 0, item);
            shownRows.insert(row, wanted);
        } else {
            for (int r = found - 1; r >= row; --r) {
                list->removeRow(r);
                shownRows.remove(r);
            }
        }
        ++row;
    }
    while (list->rowCount() > row) {
        list->removeRow(row);
        shownRows.remove(row);
    }
}

void WidgetMarkerEdit::AppendRow(int type, const QString &subtext, RowKind kind)
{
    wantedRows.append(
        {type, kind == RowKind::Add ? QString() : Protocol::ItemName(type), subtext, kind});
}

WidgetTableCell *WidgetMarkerEdit::MakeCell(const DataRow &row)
{
    auto *cell = new WidgetTableCell(row.type, this);
    switch (row.kind) {
    case RowKind::Fixed:
        cell->SetText(row.text, row.subtext);
        break;
    case RowKind::Marker:
        cell->SetText(row.text, QString());
        cell->SetAction(iconDelete, tr("Remove marker"));
        connect(cell, &WidgetTableCell::ButtonClicked, this,
                &WidgetMarkerEdit::on_widgetDataCell_ButtonClicked);
        break;
    case RowKind::Add:
        connect(cell, &WidgetTableCell::ButtonClicked, this, &WidgetMarkerEdit::onAddMarker);
        cell->SetAddButton(iconAdd);
        break;
    }
    return cell;
}

void WidgetMarkerEdit::AppendMarkerRows(int skippedKind)
{
    const QList<Marker> sorted = SortMarkersByName(markers);
    for (Marker m : sorted) {
        if (m != skippedKind)
            AppendRow(m, QString(), RowKind::Marker);
    }
    if (CanAddMarker(skippedKind))
        AppendRow(AddRow, QString(), RowKind::Add);
}

bool WidgetMarkerEdit::CanAddMarker(int skippedKind) const
{
    return canAddMarker(protocol, markers, skippedKind);
}

void WidgetMarkerEdit::AppendFixedRows(std::initializer_list<FixedRow> rows)
{
    for (const FixedRow &row : rows)
        AppendRow(row.type, row.subtext ? tr(row.subtext) : QString());
}

void WidgetMarkerEdit::FillDataListPredefined()
{
    AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                     {MarkerDisplaySettings, subtextDisplaySettings},
                     {MarkerAdvertisingText, nullptr},
                     {MarkerResultZero, nullptr},
                     {MarkerNoCommunication, nullptr},
                     {MarkerOtherSettings, nullptr}});
}

void WidgetMarkerEdit::FillDataListCustom()
{
    AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                     {MarkerDisplaySettings, subtextDisplaySettings},
                     {MarkerAdvertisingText, nullptr},
                     {MarkerNoCommunication, nullptr},
                     {MarkerResultZero, nullptr},
                     {MarkerStart, nullptr},
                     {MarkerResult, nullptr}});
    AppendMarkerRows(MarkerResult);
}

void WidgetMarkerEdit::FillDataListTrafficLight()
{
    AppendFixedRows({{MarkerProtocolData, subtextProtocolData},
                     {MarkerDisplaySettings, subtextBrightness},
                     {MarkerStart, nullptr},
                     {MarkerTrafficLights, nullptr}});
    AppendMarkerRows(MarkerTrafficLights);
}

void WidgetMarkerEdit::on_twdDataList_itemSelectionChanged()
{
    const FrameBatch batch(this);
    QTableWidget *list = ui->twdDataList;
    const int row = SelectedRow(list);
    auto *cell = row < 0 ? nullptr : qobject_cast<WidgetTableCell *>(list->cellWidget(row, 0));
    if (!cell) {
        if (list->rowCount() > 0)
            list->selectRow(0);
        return;
    }
    const int m = cell->Type();
    emit SelectionChanged(m);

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

    ++updating;
    if (!page) {
        // The add row offers no page: back to the first row.
        list->selectRow(0);
        cell = qobject_cast<WidgetTableCell *>(list->cellWidget(0, 0));
    } else if (m == MarkerDisplaySettings) {
        const bool trafficLight = protocol.commonData.deviceType == DeviceType::TrafficLightUnit;
        ui->wdtGeneralFont->setVisible(!trafficLight);
        ui->wdtGeneralUnits->setVisible(!trafficLight);
    }
    if (page)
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

    LoadPage(m);
    if (cell)
        ui->gbxMain->setTitle(cell->Text());
}

// ---------------------------------------------------------------------------------------------
// Frame nodes

namespace {

// Byte values in the number format of the preferences.
NumberText currentNumberText()
{
    const int format = NumberFormat();
    return [format](int value) { return FormatNumber(value, format); };
}

} // namespace

QVector<QString> WidgetMarkerEdit::GetNodeTexts(int m, int length, int index) const
{
    return nodeTexts(protocol, m, length, index, currentNumberText());
}

WidgetMarkerEdit::FrameBatch::FrameBatch(WidgetMarkerEdit *editor)
    : m_editor(editor)
{
    ++m_editor->frameBatches;
}

WidgetMarkerEdit::FrameBatch::~FrameBatch()
{
    if (--m_editor->frameBatches == 0 && std::exchange(m_editor->framePending, false))
        m_editor->RefreshProtocolFrame();
}

void WidgetMarkerEdit::RefreshProtocolFrame()
{
    if (frameBatches > 0) {
        framePending = true;
        return;
    }
    emit updateProtocolFrame(frameNodes(protocol, markers, currentNumberText()));
}
