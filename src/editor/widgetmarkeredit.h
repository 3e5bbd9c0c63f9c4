#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QUndoStack>
#include <QVariant>
#include <QVector>
#include <QWidget>

#include "editor/markerlist.h"
#include "model/framenode.h"
#include "model/marker.h"
#include "model/protocol.h"

class AccessibleChanges;
class EditorTabRing;
class FieldBindings;
class PageFiller;
class PageLayout;
class UndoAnnouncement;
class SettingsStore;

namespace Ui {
class WidgetMarkerEdit;
}

// The profile editor: the data list of the profile's parts beside the stack of configuration
// pages. Every change of the profile made here is one DataChangeCommand on the undo stack.
//
// Marker values travel as int: besides the Marker kinds a row can stand for the add row (-10),
// which is no Marker value.
//
// Files by job: fieldbindings.h (a value between the widgets and the profile: which widget
// shows which field, shown <-> stored), pagelayout.h (what each page shows of itself, from the
// profile), markerlist.h (the markers and the data list's rows), widgetmarkeredit.cpp (the
// window's interface, undo, field changes and their display, the marker list's changes, frame
// nodes), pagefiller.h (pages: showing and loading), widgetmarkereditedits.cpp
// (the on_<object>_<signal> edit handlers), editortabring.h (the Tab key's way through the
// editor), undoannouncement.h (what a screen reader hears of an undo).
class WidgetMarkerEdit : public QWidget
{
    Q_OBJECT

public:
    // The data-list row that offers new markers.
    static constexpr int AddRow = MarkerList::AddRow;
    static constexpr int UndoLimit = 50;

    explicit WidgetMarkerEdit(QWidget *parent = nullptr);
    ~WidgetMarkerEdit() override;

    // Takes a new profile and starts a fresh undo history; the caller then refills the list
    // (UpdateDataList(false)) and the frame view (RefreshProtocolFrame).
    void SetProtocol(Protocol profile);
    void SetDeviceType(int deviceType, bool trafficLights);
    void Retranslate();
    void UpdateNumberFormat();

    // Selects the row of m; the selection handler switches and loads the page.
    void SelectMarker(int m);
    // The kind of the selected row, MarkerNone without one, AddRow for the add row.
    int CurrentMarker() const;

    // The profile counts as changed exactly while the stack can undo.
    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void ClearUndo();
    // Ends the keystroke macro of a field that still has the focus: its text or number so far
    // counts as one change, as if the field had been left. Undo and Redo end it first.
    void EndTextMacro();

    // The store its splitter layout and number format come from; until then decimal numbers,
    // and no layout kept.
    void SetSettingsStore(SettingsStore &store);
    bool RestoreGeometry();
    void SaveGeometry();
    // What SaveGeometry stores, keyed as stored.
    QVariantMap GeometryValues() const;

    // Gives the keyboard to the first field of the page shown; while the editor is hidden (the
    // window comes back a moment after the welcome page), as soon as it is shown.
    void FocusFirstField();
    // Gives the keyboard to the last stop of the editor's Tab ring, as Shift+Tab from outside.
    void FocusLastStop();

    // Rebuilds the rows; keepSelection selects the row at the same index again, else row 0.
    void UpdateDataList(bool keepSelection);
    // Builds the frame nodes of the profile and emits updateProtocolFrame once; inside a change
    // that is still running (a FrameBatch), once at its end.
    void RefreshProtocolFrame();

    // Records one field change (m MarkerNone: the marker of the selected row). While the editor
    // fills widgets itself (m_updating above 0) nothing is recorded.
    void ChangeData(const QVariant &value, int field, int m = MarkerNone, int index = 0);

    // Read access for the window and the tests.
    const QList<Marker> &Markers() const;
    const QUndoStack &UndoStack() const { return m_undoStack; }
    int Updating() const { return m_updating; }
    bool InMacro() const { return m_inMacro; }

    // The edited profile; it leaves the editor only as a copy.
    Protocol protocol;

signals:
    void SendClicked();
    // The profile changed through the undo stack: an edit recorded, undone or redone.
    void Edited();
    void protocolLengthChanged(int value);
    void updateProtocolFrame(QVector<FrameNode> nodes);
    void SelectionChanged(int index);
    // The page of m has been filled from the profile.
    void PageLoaded(int m);

private slots:
    // Marker set
    void onAddMarker();

    // Data list
    void on_twdDataList_itemSelectionChanged();

    // The end of a text field's editing closes its undo macro.
    void on_ledName_editingFinished();
    void on_ledGeneralCustomText_editingFinished();
    void on_ledReactionText_editingFinished();
    void on_ledBidirTerminalIP_editingFinished();
    void on_ledBidirTerminalIP2_editingFinished();
    void on_ledAdText_editingFinished();
    void on_ledCustomTextMinWeight_editingFinished();
    void on_ledCustomTextMaxWeight_editingFinished();
    void on_ledCustomTextError_editingFinished();
    void on_ledCustomTextFault_editingFinished();
    void on_ledCustomTextNotReady_editingFinished();

    // Edit handlers (widgetmarkereditedits.cpp): on_<object>_<signal> of the page widgets,
    // connected by object name. Each edit hands its widget's value to ChangeBound; the buttons
    // jump to a row, insert a character or ask for a send.
    void on_sbxStartByteLength_valueChanged(int arg1);
    void on_ledName_textChanged(const QString &arg1);
    void on_ledAdText_textChanged(const QString &arg1);
    void on_ledGeneralCustomText_textChanged(const QString &arg1);
    void on_ledCustomTextMaxWeight_textChanged(const QString &arg1);
    void on_ledCustomTextMinWeight_textChanged(const QString &arg1);
    void on_ledCustomTextError_textChanged(const QString &arg1);
    void on_ledCustomTextFault_textChanged(const QString &arg1);
    void on_ledCustomTextNotReady_textChanged(const QString &arg1);
    void on_ledReactionText_textChanged(const QString &arg1);
    void on_ledBidirTerminalIP_textChanged(const QString &arg1);
    void on_ledBidirTerminalIP2_textChanged(const QString &arg1);
    void on_btnFontSettings_clicked();
    void on_btnUnitSettings_clicked();
    void on_btnOpenResultSeparatorMarker_clicked();
    void on_btnOpenAdvertisingText_clicked();
    void on_btnOpenNoCommunication_clicked();
    void on_btnOpenResultZero_clicked();
    void on_btnInsertArrowRight_clicked();
    void on_btnInsertArrowLeft_clicked();
    void on_btnInsertArrowDown_clicked();
    void on_btnInsertArrowUp_clicked();
    void on_btnInsertEuro_clicked();
    void on_btnInsertPound_clicked();
    void on_btnInsertPause_clicked();
    void on_btnInsertClear_clicked();
    void on_btnSend_clicked();
    void on_cbxSerialSpeed_currentIndexChanged(int index);
    void on_cbxSerialParity_currentIndexChanged(int index);
    void on_cbxSerialDataBits_currentIndexChanged(int index);
    void on_cbxLanProtocol_currentIndexChanged(int index);
    void on_cbxType_currentIndexChanged(int index);
    void on_cbxBitActiveState_currentIndexChanged(int index);
    void on_cbxSpecialCommand_currentIndexChanged(int index);
    void on_cbxTypeGrossNet_currentIndexChanged(int index);
    void on_cbxBitActiveStateGross_currentIndexChanged(int index);
    void on_cbxBitActiveStateNet_currentIndexChanged(int index);
    void on_cbxResultShowEveryCharacter_stateChanged(int arg1);
    void on_cbxResultShowEveryCharacter2_stateChanged(int arg1);
    void on_cbxTypeResultFormat_currentIndexChanged(int index);
    void on_cbxResultLeadingZeros_stateChanged(int arg1);
    void on_cbxResultLeadingZeros2_stateChanged(int arg1);
    void on_cbxBitField1_currentIndexChanged(int index);
    void on_cbxBitField2_currentIndexChanged(int index);
    void on_cbxBitField3_currentIndexChanged(int index);
    void on_cbxBitField4_currentIndexChanged(int index);
    void on_cbxBitField5_currentIndexChanged(int index);
    void on_cbxBitField6_currentIndexChanged(int index);
    void on_cbxBitField7_currentIndexChanged(int index);
    void on_cbxBitField8_currentIndexChanged(int index);
    void on_cbxTypeFont_currentIndexChanged(int index);
    void on_cbxTypeUnit_currentIndexChanged(int index);
    void on_cbxBrightness_currentIndexChanged(int index);
    void on_cbxBrightnessProfile_currentIndexChanged(int index);
    void on_cbxReactionType_currentIndexChanged(int index);
    void on_cbxReactionTimeout_currentIndexChanged(int index);
    void on_cbxReactionKeepZero_stateChanged(int arg1);
    void on_cbxAdTextBold_stateChanged(int arg1);
    void on_cbxBidirType_currentIndexChanged(int index);
    void on_cbxBidirConnectionType_currentIndexChanged(int index);
    void on_cbxBidirQueryFreq_currentIndexChanged(int index);
    void on_wdtBidirectFrameReceipt_LengthChanged(int length);
    void on_wdtBidirectFrameQuery_LengthChanged(int length);
    void on_wdtBidirectFrameReceipt_DataChanged(int index, char data);
    void on_wdtBidirectFrameQuery_DataChanged(int index, char data);
    void on_cbxReactionTypeTl_currentIndexChanged(int index);
    void on_cbxReactionTypeTlCustom_currentIndexChanged(int index);
    void on_cbxReactionTimeoutTl_currentIndexChanged(int index);
    void on_cbxReactionTimeoutTlCustom_currentIndexChanged(int index);
    void on_sbxProtocolLength_valueChanged(int arg1);
    void on_sbxLanPort_valueChanged(int arg1);
    void on_sbxPosition_valueChanged(int arg1);
    void on_sbxPositionTL_valueChanged(int arg1);
    void on_sbxBitPosition_valueChanged(int arg1);
    void on_sbxSpecialCommandFrom_valueChanged(int arg1);
    void on_sbxSpecialCommandTo_valueChanged(int arg1);
    void on_sbxFontBytePosition_valueChanged(int arg1);
    void on_sbxUnitBytePosition_valueChanged(int arg1);
    void on_sbxUnitByteLength_valueChanged(int arg1);
    void on_sbxPositionGrossNet_valueChanged(int arg1);
    void on_sbxBitPositionGrossNet_valueChanged(int arg1);
    void on_sbxResultByteStart_valueChanged(int arg1);
    void on_sbxResultByteLength_valueChanged(int arg1);
    void on_sbxResultSeparatorPosition_valueChanged(int arg1);
    void on_sbxResultSeparatorBitLength_valueChanged(int arg1);
    void on_sbxResultSeparatorBitPosition_valueChanged(int arg1);
    void on_sbxRequiredByteCount_valueChanged(int arg1);
    void on_sbxRequiredBytePosition_valueChanged(int arg1);
    void on_sbxRequiredBytePosition2_valueChanged(int arg1);
    void on_sbxFontSpeed_valueChanged(int arg1);
    void on_sliFontSpeed_valueChanged(int value);
    void on_sbxFontCharGap_valueChanged(int arg1);
    void on_sbxBrightnessManual_valueChanged(int arg1);
    void on_sbxBrightnessManual_editingFinished();
    void on_sliBrightnessManual_valueChanged(int value);
    void on_sbxAdSpeed_valueChanged(int arg1);
    void on_sliAdSpeed_valueChanged(int value);
    void on_wbpGeneralCharacterSent_ValueChanged(int value);
    void on_wbpGeneralCharacterSentFirst_ValueChanged(int value);
    void on_wbpGeneralCharacterSentAlt1_ValueChanged(int value);
    void on_wbpGeneralCharacterSentSecond_ValueChanged(int value);
    void on_wbpGeneralCharacterSentAlt2_ValueChanged(int value);
    void on_wbpGeneralCharDisplayed_ValueChanged(int value);
    void on_wbpStartByte_ValueChanged(int value);
    void on_wbpStartByte2_ValueChanged(int value);
    void on_wbpFontByteNormal1_ValueChanged(int value);
    void on_wbpFontByteNormal2_ValueChanged(int value);
    void on_wbpFontByteBold1_ValueChanged(int value);
    void on_wbpFontByteBold2_ValueChanged(int value);
    void on_wbpFontByteBold3_ValueChanged(int value);
    void on_wbpUnitByteKg1_ValueChanged(int value);
    void on_wbpUnitByteKg2_ValueChanged(int value);
    void on_wbpUnitByteT1_ValueChanged(int value);
    void on_wbpUnitByteT2_ValueChanged(int value);
    void on_wbpUnitByteLb1_ValueChanged(int value);
    void on_wbpUnitByteLb2_ValueChanged(int value);
    void on_wbpUnitByteOz1_ValueChanged(int value);
    void on_wbpUnitByteOz2_ValueChanged(int value);
    void on_wbpUnitByteG1_ValueChanged(int value);
    void on_wbpUnitByteG2_ValueChanged(int value);
    void on_wbpGrossCharacterSent_ValueChanged(int value);
    void on_wbpGrossCharacterSentFirst_ValueChanged(int value);
    void on_wbpGrossCharacterSentAlt1_ValueChanged(int value);
    void on_wbpGrossCharacterSentSecond_ValueChanged(int value);
    void on_wbpGrossCharacterSentAlt2_ValueChanged(int value);
    void on_wbpNetCharacterSent_ValueChanged(int value);
    void on_wbpNetCharacterSentFirst_ValueChanged(int value);
    void on_wbpNetCharacterSentAlt1_ValueChanged(int value);
    void on_wbpNetCharacterSentSecond_ValueChanged(int value);
    void on_wbpNetCharacterSentAlt2_ValueChanged(int value);
    void on_wbpResultSeparatorSent_ValueChanged(int value);
    void on_wbpResultSeparatorDisplayed_ValueChanged(int value);
    void on_wbpResultSeparatorDisplayed2_ValueChanged(int value);
    void on_wbpIgnoredBytes_DataChanged(QList<bool> data);
    void on_wbpRequiredCharacterSent_ValueChanged(int value);
    void on_wbpRequiredCharacterSent2_ValueChanged(int value);
    void on_wbpTlReactionDisplayed1_ValueChanged(int value);
    void on_wbpTlReactionDisplayed1Custom_ValueChanged(int value);
    void on_wbpTlReactionDisplayed2_ValueChanged(int value);
    void on_wbpTlReactionDisplayed2Custom_ValueChanged(int value);
    void on_wbpTlDryContactRed_ValueChanged(int value);
    void on_wbpTlDryContactGreen_ValueChanged(int value);
    void on_wbpTlRedFull_ValueChanged(int value);
    void on_wbpTlGreenFull_ValueChanged(int value);
    void on_wbpTlRedArrowDown_ValueChanged(int value);
    void on_wbpTlGreenArrowDown_ValueChanged(int value);
    void on_wbpTlRedArrowUp_ValueChanged(int value);
    void on_wbpTlGreenArrowUp_ValueChanged(int value);
    void on_wbpTlRedArrowLeft_ValueChanged(int value);
    void on_wbpTlGreenArrowLeft_ValueChanged(int value);
    void on_wbpTlRedArrowRight_ValueChanged(int value);
    void on_wbpTlGreenArrowRight_ValueChanged(int value);
    // End of edit handlers

private:
    // Marker list (markerlist.h keeps the markers and the rows, model/markerset.h has the
    // rules): what adding and removing a marker changes besides.
    // The remove button of a marker row.
    void on_widgetDataCell_ButtonClicked(int index);
    // Whether the marker list changed. showIt: the new part's row is selected, else the row
    // selected stays.
    bool AddMarker(Marker m, bool showIt = true);
    bool RemoveMarker(Marker m);
    // The rows of the profile, then the selection of the row that selectedRow gives.
    void RefillDataList(const std::function<int()> &selectedRow);
    // Rebuilds the rows and selects the row of `selected` (row 0 when it has none).
    void UpdateDataListAt(Marker selected);

    // Field changes and their display (the widgets of a field are fieldbindings.h's)
    // Opens the macro of a text field's keystrokes unless one is open or the editor fills.
    void BeginTextMacro(int field);
    // Shows a written value: switches the kind the field turns on, sets the field's widgets,
    // runs the field's rule after them and lays out the pages as the profile now holds it.
    void UpdateField(const QVariant &value, int field, int m, int index);
    // What a field's display does beyond setting its widgets: a step after a shown change;
    // whether a shown change loads the page again.
    using FieldStep = void (WidgetMarkerEdit::*)(const QVariant &value, int m);
    struct FieldRule
    {
        int field;
        FieldStep afterShow;
        bool reloadsPage = false;
    };
    static const FieldRule *FieldRuleOf(int field);
    // Adds or removes the optional kind that the field switches (model/markerset.h) as the
    // value says; false when the widgets then have nothing to show. refilled: the data list
    // was rebuilt, which loaded the page.
    bool SwitchKind(const QVariant &value, int field, int m, bool &refilled);
    // The change of a bound widget's field from the value its edit signal carries (ChangeOf);
    // a text field's inside the macro of its keystrokes (widgetmarkereditedits.cpp).
    void ChangeBound(const QWidget *widget, const QVariant &shown);

    // Frame nodes: built by model/framenodes.h in the number format of the preferences.
    // One user action runs many steps that each move bytes (a page load sets every field of
    // the page); the frame view is given the nodes once, when the outermost step ends.
    class FrameBatch
    {
    public:
        explicit FrameBatch(WidgetMarkerEdit *editor);
        ~FrameBatch();
        FrameBatch(const FrameBatch &) = delete;
        FrameBatch &operator=(const FrameBatch &) = delete;

    private:
        WidgetMarkerEdit *m_editor;
    };

    // Pages (pagefiller.h), with m_updating raised: loading a page only shows the profile, the
    // widgets' edit handlers still run, but ChangeData records nothing.
    // Brings up the page of m as m has it; false when m has no page (the add row).
    bool ShowPage(int m);
    // Fills the page of m from the profile; any value without a page fills nothing.
    void LoadPage(int m);
    // The frame view follows a shown frame length.
    void ShowFrameLength(const QVariant &value, int m);

    // The Tab key's way (editortabring.h).
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;
    // Runs an undo or redo of step; the keyboard in the editor goes to the field it changes.
    void TakeStep(const QUndoCommand &step, void (QUndoStack::*run)());
    // Whether the keyboard is on the widget that shows the field on m's page.
    bool KeyboardOn(int field, int m) const;

    std::unique_ptr<Ui::WidgetMarkerEdit> m_ui;
    std::unique_ptr<FieldBindings> m_bindings;
    std::unique_ptr<PageLayout> m_pageLayout;
    std::unique_ptr<PageFiller> m_pageFiller;
    std::unique_ptr<UndoAnnouncement> m_undoAnnouncement;
    int m_updating = 0;
    int m_frameBatches = 0;
    bool m_framePending = false;
    bool m_inMacro = false;
    // The page stack is switching pages and moves the keyboard itself.
    bool m_showingPage = false;
    // A new profile came in and its first page is still to be filled.
    bool m_arriving = false;
    // The first field takes the keyboard once the editor is shown.
    bool m_firstFieldPending = false;
    QUndoStack m_undoStack;
    std::unique_ptr<MarkerList> m_markerList;
    std::unique_ptr<EditorTabRing> m_tabRing;
    SettingsStore *m_settingsStore;
    // What a screen reader has been told the pages show.
    std::unique_ptr<AccessibleChanges> m_accessibleChanges;
};
