#include "widgetmarkeredit.h"

#include <algorithm>
#include <utility>

#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSpinBox>

#include "editor/datachangecommand.h"
#include "editor/editortabring.h"
#include "editor/editorvalues.h"
#include "editor/fieldbindings.h"
#include "editor/pagefiller.h"
#include "editor/pagelayout.h"
#include "editor/undoannouncement.h"
#include "model/devicetype.h"
#include "model/fieldlimits.h"
#include "model/framenodes.h"
#include "model/markerset.h"
#include "ui/accessible/accessiblechanges.h"
#include "ui/accessible/accessiblefactories.h"
#include "ui/menupopup.h"
#include "ui/settingsstore.h"
#include "ui/shortcutkeysthrough.h"
#include "ui/slotsbyname.h"
#include "ui/splitterlayout.h"
#include "ui/uiutils.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgettablecell.h"
#include "ui_widgetmarkeredit.h"

namespace {

// The keys of the window's undo and redo shortcuts, which no field of the editor keeps for its
// own history: Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z, the platforms' redo keys.
QList<QKeySequence> undoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
}

} // namespace

WidgetMarkerEdit::WidgetMarkerEdit(QWidget *parent)
    : QWidget(parent)
    , protocol(DeviceType::Unset, false)
    , m_ui(std::make_unique<Ui::WidgetMarkerEdit>())
    , m_settingsStore(nullptr)
    , m_accessibleChanges(std::make_unique<AccessibleChanges>())
{
    qRegisterMetaType<QVector<FrameNode>>();
    // Before the form: its combo boxes get their labels.
    InstallAccessibleFactories();
    m_ui->setupUi(this);
    ConnectSlotsByName(this);
    m_undoStack.setUndoLimit(UndoLimit);
    m_bindings = std::make_unique<FieldBindings>(this);
    m_pageLayout = std::make_unique<PageLayout>(this, *m_bindings);
    m_pageFiller = std::make_unique<PageFiller>(*m_ui, *m_bindings, *m_pageLayout);
    m_undoAnnouncement = std::make_unique<UndoAnnouncement>(*m_bindings);
    m_markerList = std::make_unique<MarkerList>(m_ui->twdDataList);
    m_tabRing = std::make_unique<EditorTabRing>(this, m_ui->twdDataList, *m_markerList,
                                                m_ui->btnSend, m_ui->swdData);
    connect(m_markerList.get(), &MarkerList::AddClicked, this, &WidgetMarkerEdit::onAddMarker);
    connect(m_markerList.get(), &MarkerList::RemoveClicked, this,
            &WidgetMarkerEdit::on_widgetDataCell_ButtonClicked);

    // Until a profile is loaded the pages show what their widgets hold.
    m_pageLayout->LayOutForm(protocol);
    // Both bytes of a unit stand beside one label: a screen reader tells them apart, and
    // hears the character each one stands for.
    const std::pair<WidgetBytePicker *, WidgetBytePicker *> unitBytes[] = {
        {m_ui->wbpUnitByteKg1, m_ui->wbpUnitByteKg2},
        {m_ui->wbpUnitByteT1, m_ui->wbpUnitByteT2},
        {m_ui->wbpUnitByteLb1, m_ui->wbpUnitByteLb2},
        {m_ui->wbpUnitByteOz1, m_ui->wbpUnitByteOz2},
        {m_ui->wbpUnitByteG1, m_ui->wbpUnitByteG2}};
    for (const auto &[first, second] : unitBytes) {
        WidgetBytePicker::PairBytes(first, second);
        first->SetPreviewDescribes(true);
        second->SetPreviewDescribes(true);
    }

    // The window's undo and redo keys act on the profile's history wherever the focus is; a
    // number typed into a spin box is one step once its editing ends, as a text's keystrokes.
    new ShortcutKeysThrough(this, undoKeys());
    const QList<QSpinBox *> spinBoxes = findChildren<QSpinBox *>();
    for (QSpinBox *spinBox : spinBoxes)
        connect(spinBox, &QSpinBox::editingFinished, this, &WidgetMarkerEdit::EndTextMacro);

    SetIpValidator(m_ui->ledBidirTerminalIP);
    SetIpValidator(m_ui->ledBidirTerminalIP2);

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
         {m_ui->wbpTlDryContactRed, m_ui->wbpTlDryContactGreen, m_ui->wbpTlReactionDisplayed1,
          m_ui->wbpTlReactionDisplayed2, m_ui->wbpTlReactionDisplayed1Custom,
          m_ui->wbpTlReactionDisplayed2Custom})
        picker->SetMap(images);
    // A traffic light's character or symbol is read with its value, as the preview shows it.
    const auto lights =
        findChildren<WidgetBytePicker *>(QRegularExpression(QStringLiteral("^wbpTl")));
    for (WidgetBytePicker *picker : lights)
        picker->SetPreviewDescribes(true);

    m_ui->wdtIgnoredBytes->hide();
    UpdateNumberFormat();
}

WidgetMarkerEdit::~WidgetMarkerEdit()
{
    // The children die after this class's part: nothing they emit on the way may reach it.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        child->blockSignals(true);
    m_ui.reset();
}

// ---------------------------------------------------------------------------------------------
// Interface to the main window

void WidgetMarkerEdit::SetProtocol(Protocol profile)
{
    protocol = std::move(profile);
    m_markerList->Reset(protocol);
    emit protocolLengthChanged(protocol.GetValue(FieldLength, MarkerNone, 0).toInt());
    ClearUndo();
    m_arriving = true;
}

void WidgetMarkerEdit::SetDeviceType(int deviceType, bool trafficLights)
{
    protocol.commonData.deviceType = deviceType;
    protocol.commonData.trafficLights = trafficLights;
    m_markerList->Reset(protocol);
}

void WidgetMarkerEdit::Retranslate()
{
    const FrameBatch batch(this);
    m_ui->retranslateUi(this);
    // The form's texts of the bit-field labels are those of three bits.
    m_pageLayout->ShowBitFieldLength(m_ui->sbxResultSeparatorBitLength->value());
    // A list never filled has no texts to translate: the first profile fills it.
    if (m_markerList->IsFilled())
        UpdateDataList(true);
    RefreshProtocolFrame();
}

void WidgetMarkerEdit::UpdateNumberFormat()
{
    // Without a store, decimal numbers.
    const bool hex = m_settingsStore && m_settingsStore->NumberFormat() == HexadecimalFormat;
    const QList<WidgetBytePicker *> pickers = m_bindings->BytePickers();
    for (WidgetBytePicker *picker : pickers)
        picker->SetHex(hex);
}

void WidgetMarkerEdit::SelectMarker(int m)
{
    const int row = m_markerList->RowOf(m);
    if (row >= 0)
        m_ui->twdDataList->selectRow(row);
}

int WidgetMarkerEdit::CurrentMarker() const
{
    const int row = SelectedRow(m_ui->twdDataList);
    return row < 0 ? int(MarkerNone) : m_markerList->RowMarker(row);
}

const QList<Marker> &WidgetMarkerEdit::Markers() const
{
    return m_markerList->Markers();
}

bool WidgetMarkerEdit::CanUndo() const
{
    return m_undoStack.canUndo();
}

bool WidgetMarkerEdit::CanRedo() const
{
    return m_undoStack.canRedo();
}

void WidgetMarkerEdit::Undo()
{
    const FrameBatch batch(this);
    // What is being typed is the step to undo.
    EndTextMacro();
    if (m_undoStack.canUndo()) {
        TakeStep(*m_undoStack.command(m_undoStack.index() - 1), &QUndoStack::undo);
        emit Edited();
        m_undoAnnouncement->Announce(UndoAnnouncement::Step::Undo,
                                     *m_undoStack.command(m_undoStack.index()));
    }
}

void WidgetMarkerEdit::Redo()
{
    const FrameBatch batch(this);
    EndTextMacro();
    if (m_undoStack.canRedo()) {
        TakeStep(*m_undoStack.command(m_undoStack.index()), &QUndoStack::redo);
        emit Edited();
        m_undoAnnouncement->Announce(UndoAnnouncement::Step::Redo,
                                     *m_undoStack.command(m_undoStack.index() - 1));
    }
}

// Given to the field before the step brings back its page, the keyboard is left there by the
// page stack, with no stop on the way.
void WidgetMarkerEdit::TakeStep(const QUndoCommand &step, void (QUndoStack::*run)())
{
    const QPointer<QWidget> before = window()->focusWidget();
    const DataChangeCommand *change = DataChangeCommand::Naming(step);
    // A step on the page shown leaves the keyboard where the user put it; a part without a row
    // (a message of the other settings) brings back no page.
    const bool follows = change && before && isAncestorOf(before)
                         && change->Marker() != CurrentMarker()
                         && m_markerList->RowOf(change->Marker()) >= 0;
    if (follows) {
        if (QWidget *field = m_bindings->WidgetOf(change->Field(), change->Marker()))
            field->setFocus(Qt::OtherFocusReason);
    }
    (m_undoStack.*run)();
    if (!follows)
        return;
    // The page shown may have another widget of the field than the one taken before.
    QWidget *field = m_bindings->WidgetOf(change->Field(), change->Marker());
    if (field && field->isVisible()) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QWidget *focus = window()->focusWidget();
    if (focus && focus->isVisible())
        return;
    if (before && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
    else
        FocusFirstField();
}

bool WidgetMarkerEdit::KeyboardOn(int field, int m) const
{
    const QWidget *focus = window()->focusWidget();
    const QWidget *widget = m_bindings->WidgetOf(field, m);
    return focus && widget && widget->isVisible()
           && (focus == widget || widget->isAncestorOf(focus));
}

void WidgetMarkerEdit::ClearUndo()
{
    m_undoStack.clear();
    // Clearing also drops an open macro; the next keystroke opens a new one.
    m_inMacro = false;
}

void WidgetMarkerEdit::SetSettingsStore(SettingsStore &store)
{
    m_settingsStore = &store;
    UpdateNumberFormat();
}

bool WidgetMarkerEdit::RestoreGeometry()
{
    if (!m_settingsStore)
        return false;
    return RestoreSplitterLayout(*m_settingsStore, m_ui->splitterLeft,
                                 SettingsKey::MarkerEditSplitterGeo,
                                 SettingsKey::MarkerEditSplitterState);
}

void WidgetMarkerEdit::SaveGeometry()
{
    if (m_settingsStore)
        m_settingsStore->SetValues(GeometryValues());
}

QVariantMap WidgetMarkerEdit::GeometryValues() const
{
    return SplitterLayout(m_ui->splitterLeft, SettingsKey::MarkerEditSplitterGeo,
                          SettingsKey::MarkerEditSplitterState);
}

bool WidgetMarkerEdit::focusNextPrevChild(bool next)
{
    // Hiding the page that has the keyboard asks for the next stop, yet the page stack gives the
    // keyboard to the new page right after: a walk to a stop in between is wasted, and heard.
    if (m_showingPage)
        return true;
    return m_tabRing->Move(next) || QWidget::focusNextPrevChild(next);
}

void WidgetMarkerEdit::FocusFirstField()
{
    // A hidden page has no stop to take the keyboard yet.
    m_firstFieldPending = !isVisible();
    if (!m_firstFieldPending)
        m_tabRing->FocusFirstField();
}

void WidgetMarkerEdit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The pages are laid out by now: their stops stand in reading order.
    if (m_firstFieldPending)
        FocusFirstField();
}

void WidgetMarkerEdit::FocusLastStop()
{
    const QWidgetList stops = m_tabRing->Stops();
    if (!stops.isEmpty())
        stops.last()->setFocus(Qt::BacktabFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Marker list

// The profile holds a marker while its row stands: an addition writes the kind before the rows
// are rebuilt, a removal writes it after, so that the rebuild loads the page once, as the
// profile then holds it.
bool WidgetMarkerEdit::AddMarker(Marker m, bool showIt)
{
    const int selected = showIt ? int(m) : CurrentMarker();
    if (!m_markerList->Add(m))
        return false;
    const FrameBatch batch(this);
    const EnablingField enabling = enablingField(m);
    ChangeData(enabling.addValue, enabling.field, m, 0);
    // Straight to the row shown next: a stop at the first row would load its page for nothing.
    UpdateDataListAt(static_cast<Marker>(selected));
    RefreshProtocolFrame();
    return true;
}

bool WidgetMarkerEdit::RemoveMarker(Marker m)
{
    const int selected = CurrentMarker();
    if (!m_markerList->Remove(m))
        return false;
    const FrameBatch batch(this);
    UpdateDataListAt(static_cast<Marker>(selected));
    ChangeData(0, enablingField(m).field, m, 0);
    RefreshProtocolFrame();
    return true;
}

void WidgetMarkerEdit::onAddMarker()
{
    QPointer<MenuPopup> popup = new MenuPopup(this);
    const QList<Marker> addable = addableMarkers(protocol, m_markerList->Markers());
    for (Marker kind : addable)
        popup->addAction(Protocol::ItemName(kind))->setData(int(kind));
    QWidget *addRow = m_markerList->AddRowWidget();
    const QPoint position = addRow ? addRow->mapToGlobal(QPoint(m_ui->twdDataList->width(), 0))
                                   : m_ui->twdDataList->mapToGlobal(QPoint());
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
    if (m_updating == 0) {
        const int marker = m == MarkerNone ? CurrentMarker() : m;
        const DataChangeCommand::ShowWritten show =
            [this](const QVariant &written, int writtenField, int writtenMarker, int writtenIndex) {
                UpdateField(written, writtenField, writtenMarker, writtenIndex);
            };
        // The values that the change moves into their new range are written first, in the same
        // step: undo then widens the range before it restores them.
        const QVector<FieldWrite> following = followingWrites(protocol, value, field, marker);
        std::unique_ptr<QUndoCommand> step;
        if (!following.isEmpty()) {
            step = std::make_unique<QUndoCommand>();
            for (const FieldWrite &write : following)
                new DataChangeCommand(write.value, write.field, write.marker, write.index,
                                      &protocol, show, step.get());
            new DataChangeCommand(value, field, marker, index, &protocol, show, step.get());
        } else {
            step =
                std::make_unique<DataChangeCommand>(value, field, marker, index, &protocol, show);
        }
        step->setText(QString::number(field));
        m_undoStack.push(step.release());
        emit Edited();
    }
    if (isNodeField(field))
        RefreshProtocolFrame();
}

void WidgetMarkerEdit::BeginTextMacro(int field)
{
    if (m_inMacro || m_updating != 0)
        return;
    m_inMacro = true;
    m_undoStack.beginMacro(QString::number(field));
}

void WidgetMarkerEdit::EndTextMacro()
{
    if (!m_inMacro)
        return;
    m_undoStack.endMacro();
    m_inMacro = false;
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

void WidgetMarkerEdit::UpdateField(const QVariant &value, int field, int m, int index)
{
    if (m != CurrentMarker())
        SelectMarker(m);

    ++m_updating;
    const FieldRule *rule = FieldRuleOf(field);
    bool refilled = false;
    if (SwitchKind(value, field, m, refilled)) {
        m_bindings->ShowChange(value, field, m, index);
        if (rule && rule->afterShow)
            (this->*rule->afterShow)(value, m);
        // What the page shows may depend on the value (the negative sign has no position of
        // its own while in the result area): show it as the profile now holds it, unless the
        // switch rebuilt the list, which loaded it so already.
        if (rule && rule->reloadsPage && !refilled && m == CurrentMarker())
            LoadPage(m);
    }
    m_pageLayout->LayOutChange(protocol, field, m, CurrentMarker());
    --m_updating;
}

// The fields whose display does more than set their widgets.
const WidgetMarkerEdit::FieldRule *WidgetMarkerEdit::FieldRuleOf(int field)
{
    using W = WidgetMarkerEdit;
    static const FieldRule rules[] = {
        {FieldLength, &W::ShowFrameLength},
        {FieldMarkerType, nullptr, true},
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
    // The keyboard on the field that switched the part on stays there, and so does its page:
    // the new part's page would take the keyboard away, and the next arrow key with it.
    const bool showAdded = m == kind || !KeyboardOn(field, m);
    refilled = on ? AddMarker(static_cast<Marker>(kind), showAdded)
                  : RemoveMarker(static_cast<Marker>(kind));
    return on || enablingField(kind).IsChoice();
}

// ---------------------------------------------------------------------------------------------
// Data list

void WidgetMarkerEdit::UpdateDataList(bool keepSelection)
{
    const int selected = SelectedRow(m_ui->twdDataList);
    RefillDataList([&] { return keepSelection ? selected : 0; });
}

void WidgetMarkerEdit::UpdateDataListAt(Marker selected)
{
    RefillDataList([&] { return std::max(m_markerList->RowOf(selected), 0); });
}

void WidgetMarkerEdit::RefillDataList(const std::function<int()> &selectedRow)
{
    const FrameBatch batch(this);
    ++m_updating;
    m_markerList->Refill(protocol);

    // The selection handler shows and loads the page of the row.
    const int row = selectedRow();
    if (row >= 0 && row < m_ui->twdDataList->rowCount())
        m_ui->twdDataList->selectRow(row);
    else
        LoadPage(CurrentMarker());
    --m_updating;
}

void WidgetMarkerEdit::on_twdDataList_itemSelectionChanged()
{
    const FrameBatch batch(this);
    QTableWidget *list = m_ui->twdDataList;
    const int row = SelectedRow(list);
    const auto *cell = row < 0 ? nullptr
                               : qobject_cast<WidgetTableCell *>(list->cellWidget(row, 0));
    if (!cell) {
        if (list->rowCount() > 0)
            list->selectRow(0);
        return;
    }
    const int m = cell->Type();
    emit SelectionChanged(m);

    if (!ShowPage(m)) {
        // The add row offers no page: back to the first row.
        list->selectRow(0);
        return;
    }
    LoadPage(m);
    m_ui->gbxMain->setTitle(cell->Text());
}

// ---------------------------------------------------------------------------------------------
// Pages

bool WidgetMarkerEdit::ShowPage(int m)
{
    const QScopedValueRollback<bool> showing(m_showingPage, true);
    ++m_updating;
    const bool shown = m_pageFiller->Show(m);
    --m_updating;
    return shown;
}

void WidgetMarkerEdit::LoadPage(int m)
{
    ++m_updating;
    m_pageFiller->LayOut(protocol, m);
    // A new profile's first page takes the keyboard before it is filled: a screen reader then
    // hears of its first field's focus first, and of its value after.
    if (std::exchange(m_arriving, false) && isVisible())
        FocusFirstField();
    m_pageFiller->Fill(protocol, m);
    --m_updating;
    m_accessibleChanges->PageFilled(m_pageFiller->CurrentPage());
    emit PageLoaded(m);
}

void WidgetMarkerEdit::ShowFrameLength(const QVariant &value, int m)
{
    Q_UNUSED(m)
    emit protocolLengthChanged(value.toInt());
}

// ---------------------------------------------------------------------------------------------
// Frame nodes

namespace {

// Byte values in the number format of the preferences.
NumberText numberTextIn(int format)
{
    return [format](int value) { return FormatNumber(value, format); };
}

} // namespace

WidgetMarkerEdit::FrameBatch::FrameBatch(WidgetMarkerEdit *editor)
    : m_editor(editor)
{
    ++m_editor->m_frameBatches;
}

WidgetMarkerEdit::FrameBatch::~FrameBatch()
{
    if (--m_editor->m_frameBatches == 0 && std::exchange(m_editor->m_framePending, false))
        m_editor->RefreshProtocolFrame();
}

void WidgetMarkerEdit::RefreshProtocolFrame()
{
    if (m_frameBatches > 0) {
        m_framePending = true;
        return;
    }
    const int format = m_settingsStore ? m_settingsStore->NumberFormat() : DecimalFormat;
    emit updateProtocolFrame(frameNodes(protocol, m_markerList->Markers(), numberTextIn(format)));
}
