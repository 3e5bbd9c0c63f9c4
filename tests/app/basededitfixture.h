#pragma once

#include <QRegularExpression>
#include <QVector>

#include "model/devicetypes.h"
#include "model/predefinedprofiles.h"
#include "support/storedsettings.h"
#include "ui/countinglineedit.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgettablecell.h"
#include "windowmainfixture.h"

// A profile based on a built-in one, edited in the editor as a user does it, saved with Ctrl+S
// and opened again. The edits are split over executables by the data-list rows whose pages
// they use, so that none holds up the suite.
namespace BasedEdit {

inline constexpr int Radwag = 36;
inline constexpr int BTek = 8; // the built-in profile with a bidirectional mode and its terminal
inline constexpr int DeviceRow = 5; // "SB-300TL": the pages show the traffic-light settings too

inline void PickDevice(WindowMain &window)
{
    AnswerNext<DialogDevicePick>(&window, [](DialogDevicePick *pick) {
        Child<QTableWidget>(pick, "twdDevices")->selectRow(DeviceRow);
        pick->Positive();
    });
}

// A built-in profile as the program reads it, before any device question.
inline Protocol Base(int row)
{
    Protocol profile(DeviceType::Unset, false);
    profile.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
    return profile;
}

// A built-in profile as the editor holds it after the device question.
inline Protocol BuiltIn(int row)
{
    Protocol profile = Base(row);
    profile.commonData.deviceType = DeviceTypes::At(DeviceRow).deviceClass;
    profile.commonData.trafficLights = DeviceTypes::At(DeviceRow).trafficLights;
    return profile;
}

inline bool ClickRow(WidgetMarkerEdit *editor, int marker)
{
    auto *list = Child<QTableWidget>(editor, "twdDataList");
    for (int row = 0; row < list->rowCount(); ++row) {
        auto *cell = qobject_cast<WidgetTableCell *>(list->cellWidget(row, 0));
        if (cell && cell->Type() == marker) {
            QTest::mouseClick(cell, Qt::LeftButton);
            return editor->CurrentMarker() == marker;
        }
    }
    return false;
}

// The widget that takes the keys: a counting edit's line edit, a byte picker's spin box.
inline QWidget *KeyTarget(QWidget *widget)
{
    if (qobject_cast<CountingLineEdit *>(widget))
        return widget->findChild<QLineEdit *>();
    if (qobject_cast<WidgetBytePicker *>(widget))
        return widget->findChild<QSpinBox *>();
    return widget;
}

// One step "object:key" (up, down, space) or "object=text", which replaces the widget's text.
inline bool Perform(WidgetMarkerEdit *editor, const QString &step)
{
    const int split = step.indexOf(QRegularExpression(QStringLiteral("[:=]")));
    auto *widget = editor->findChild<QWidget *>(step.left(split));
    QWidget *target = widget ? KeyTarget(widget) : nullptr;
    if (!target || !target->isVisible()) {
        qWarning() << "not shown:" << step;
        return false;
    }
    target->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != target) {
        qWarning() << "no focus:" << step;
        return false;
    }
    const QString action = step.mid(split + 1);
    if (step.at(split) == QLatin1Char('=')) {
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, action);
    } else if (action == QLatin1String("up")) {
        QTest::keyClick(target, Qt::Key_Up);
    } else if (action == QLatin1String("down")) {
        QTest::keyClick(target, Qt::Key_Down);
    } else {
        QTest::keyClick(target, Qt::Key_Space);
    }
    return true;
}

// One edit: on which built-in profile, from which data-list row, the steps, and the field that
// must come back.
struct EditCase
{
    const char *name;
    int builtIn;
    int row;
    QStringList steps;
    int field;
    int marker;
    int index;
};

// Every edit that the pages of a based-on profile offer.
inline QVector<EditCase> EditCases()
{
    QVector<EditCase> cases;
    const auto add = [&cases](const char *name, int builtIn, int row, const QStringList &steps,
                              int field, int marker = MarkerNone, int index = 0) {
        cases.append({name, builtIn, row, steps, field, marker, index});
    };
    const int data = MarkerProtocolData;
    add("profile name", Radwag, data, {"ledName=Weighbridge 2"}, FieldName);
    add("baud rate", Radwag, data, {"cbxSerialSpeed:down"}, FieldBaudrate);
    add("parity", Radwag, data, {"cbxSerialParity:down"}, FieldParity);
    add("data bits", Radwag, data, {"cbxSerialDataBits:up"}, FieldBits);
    add("link type", Radwag, data, {"cbxLanProtocol:down"}, FieldCommunicationType);
    add("port", Radwag, data, {"sbxLanPort:up"}, FieldPort);

    const int display = MarkerDisplaySettings;
    add("font", Radwag, display, {"cbxTypeFont:down"}, FieldFontType);
    add("scroll speed", Radwag, display, {"sbxFontSpeed:down"}, FieldFontScrollSpeed);
    add("character gap", Radwag, display, {"sbxFontCharGap:up"}, FieldFontCharGap);
    add("unit", Radwag, display, {"cbxTypeUnit:down"}, FieldUnits);
    add("brightness mode", Radwag, display, {"cbxBrightness:up"}, FieldBrightnessAuto);
    add("brightness level", Radwag, display, {"cbxBrightness:up", "sbxBrightnessManual:down"},
        FieldBrightness);
    add("brightness profile", Radwag, display, {"cbxBrightnessProfile:down"},
        FieldBrightnessProfile);

    const int ad = MarkerAdvertisingText;
    add("advertising text bold", Radwag, ad, {"cbxAdTextBold:space"}, FieldUserTextFont);
    add("advertising text speed", Radwag, ad, {"sbxAdSpeed:down"}, FieldUserTextSpeed);
    add("advertising text", Radwag, ad, {"ledAdText=Witamy"}, FieldUserText);

    // The reactions: a timeout and a text are offered for the types that use them.
    const int lost = MarkerNoCommunication;
    add("lost connection: reaction", Radwag, lost, {"cbxReactionType:down"}, FieldReactionType,
        lost);
    add("lost connection: timeout", Radwag, lost, {"cbxReactionTimeout:down"}, FieldReactionTimeout,
        lost);
    add("lost connection: message", Radwag, lost, {"ledReactionText=Lost"}, FieldReactionText,
        lost);
    const int zero = MarkerResultZero;
    add("zero result: reaction", Radwag, zero, {"cbxReactionType:down"}, FieldReactionType, zero);
    add("zero result: timeout", Radwag, zero,
        {"cbxReactionType:down", "cbxReactionType:down", "cbxReactionTimeout:down"},
        FieldReactionTimeout, zero);
    add("zero result: message", Radwag, zero,
        {"cbxReactionType:down", "cbxReactionType:down", "ledReactionText=Zero"}, FieldReactionText,
        zero);
    add("zero result: all zeroes", Radwag, zero, {"cbxReactionKeepZero:space"}, FieldZeroKeepZeros,
        zero);

    const int other = MarkerOtherSettings;
    add("underload message", Radwag, other, {"ledCustomTextMinWeight=Low"}, FieldMarkerText,
        MarkerUnderload);
    add("overload message", Radwag, other, {"ledCustomTextMaxWeight=High"}, FieldMarkerText,
        MarkerOverload);
    add("error message", BTek, other, {"ledCustomTextError=Err 1"}, FieldMarkerText, MarkerError);
    add("every character", Radwag, other, {"cbxResultShowEveryCharacter2:space"},
        FieldShowAllCharacters);
    add("leading zeros", Radwag, other, {"cbxResultLeadingZeros2:space"}, FieldShowLeadingZeroes);
    add("terminal address", BTek, other, {"ledBidirTerminalIP2=10.20.30.40"}, FieldTerminalIp);
    // The base shows the characters after a timeout: its reaction is the last one.
    add("dry-contact reaction", Radwag, other, {"cbxReactionTypeTlCustom:up"},
        FieldDryContactReaction);
    add("dry-contact timeout", Radwag, other, {"cbxReactionTimeoutTlCustom:down"},
        FieldDryContactTimeout);
    add("first timeout character", Radwag, other, {"wbpTlReactionDisplayed1Custom:up"},
        FieldTimeoutCharacter, MarkerNone, 0);
    add("second timeout character", Radwag, other, {"wbpTlReactionDisplayed2Custom:up"},
        FieldTimeoutCharacter, MarkerNone, 1);
    return cases;
}

} // namespace BasedEdit

// The window steps of these tests.
class BasedSaveFixture : protected WindowMainFixture
{
protected:
    void InitBasedSave()
    {
        InitFixture();
        // The document's attributes come out in the order of Qt's hashes: fixed here, as when
        // the older file was written, so that a file can be compared byte for byte.
        qSetGlobalQHashSeed(0);
    }

    // Brings the window to the editor page with the file; a device question is answered.
    void Open(WindowMain &window, const QString &path)
    {
        BasedEdit::PickDevice(window);
        QVERIFY(window.Documents().HandleLoadResult(window.Documents().LoadProfile(path)));
        QCOMPARE(Page(window), 1);
        QVERIFY(!Editor(window)->protocol.ownProtocol);
    }

    // Saves with Ctrl+S; a profile without its own file gets the name in the save dialog.
    void SaveByShortcut(WindowMain &window, const QString &name = QString())
    {
        if (!name.isEmpty()) {
            AnswerModal<QFileDialog>(&window, [name](QFileDialog *dialog) {
                TypeIntoFileDialog(dialog, name);
            });
        }
        QVERIFY(Activate(window));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!window.IsBusy(), LongWaitMs);
        QCOMPARE(LastToast(window), QStringLiteral("Profile saved succesfully"));
        QVERIFY(!Editor(window)->CanUndo());
    }

    // The rows of the edits made from these data-list rows.
    static void AddEditRows(const QVector<int> &rows)
    {
        QTest::addColumn<int>("builtIn");
        QTest::addColumn<int>("row"); // of the data list
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("marker");
        QTest::addColumn<int>("index");
        for (const BasedEdit::EditCase &edit : BasedEdit::EditCases()) {
            if (rows.contains(edit.row)) {
                QTest::newRow(edit.name) << edit.builtIn << edit.row << edit.steps << edit.field
                                         << edit.marker << edit.index;
            }
        }
    }

    // The edit of the current row, saved and opened again: its value and the display image
    // come back.
    void EditSurvivesSaveAndReopen()
    {
        using namespace BasedEdit;

        QFETCH(int, builtIn);
        QFETCH(int, row);
        QFETCH(QStringList, steps);
        QFETCH(int, field);
        QFETCH(int, marker);
        QFETCH(int, index);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        TestStore().SetLastPath(folder.path());

        WindowMain window(TestStore());
        window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
        window.show();
        PickDevice(window);
        QVERIFY(window.Documents().LoadPredefinedProfile(builtIn));
        QVERIFY(Activate(window));
        WidgetMarkerEdit *editor = Editor(window);
        QVERIFY(ClickRow(editor, row));
        for (const QString &step : steps)
            QVERIFY2(Perform(editor, step), qPrintable(step));

        const Protocol edited = editor->protocol;
        const QVariant value = edited.GetValue(field, marker, index);
        QVERIFY(value != BuiltIn(builtIn).GetValue(field, marker, index));
        SaveByShortcut(window, QStringLiteral("edited"));
        const QString path = folder.filePath(QStringLiteral("edited.zepdx3"));
        QCOMPARE(editor->protocol.filePath, path);

        Open(window, path);
        const Protocol loaded = editor->protocol;
        QCOMPARE(loaded.GetValue(field, marker, index), value);
        QCOMPARE(loaded.ToByteArray(), edited.ToByteArray());
        QCOMPARE(loaded.TrafficLightsToByteArray(), edited.TrafficLightsToByteArray());
    }
};
