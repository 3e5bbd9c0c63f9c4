#include <QTest>
#include <QUndoStack>

#include "editor/datachangecommand.h"
#include "model/devicetype.h"
#include "model/protocol.h"

// The undo history of a profile without the form: what each step writes, and what it hands
// to the display.
class TestDataChangeCommand : public QObject
{
    Q_OBJECT

private slots:
    void undoRedoOnBareProfile_data();
    void undoRedoOnBareProfile();
};

namespace {

struct Written
{
    QVariant value;
    int field;
    int marker;
    int index;
};

} // namespace

void TestDataChangeCommand::undoRedoOnBareProfile_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("profile name") << int(FieldName) << int(MarkerNone) << 0
                                  << QVariant(QStringLiteral("Scale 7"));
    QTest::newRow("slow baud rate") << int(FieldBaudrate) << int(MarkerNone) << 0 << QVariant(12);
    QTest::newRow("kind of one marker")
        << int(FieldMarkerType) << int(MarkerMotion) << 0 << QVariant(2);
    QTest::newRow("one element of the traffic-light symbols")
        << int(FieldSymbolByte) << int(MarkerTrafficLights) << 3 << QVariant(0x41);
}

void TestDataChangeCommand::undoRedoOnBareProfile()
{
    QFETCH(int, field);
    QFETCH(int, marker);
    QFETCH(int, index);
    QFETCH(QVariant, value);

    Protocol profile(DeviceType::WeightDisplay, true);
    const Protocol original = profile;
    const QVariant oldValue = profile.GetValue(field, marker, index);
    QVERIFY(oldValue != value);
    QList<Written> shown;
    QUndoStack stack;
    stack.push(new DataChangeCommand(value, field, marker, index, &profile,
                                     [&shown](const QVariant &v, int f, int m, int i) {
                                         shown.append({v, f, m, i});
                                     }));

    // The push writes and shows the new value; undo and redo each write and show theirs.
    for (const QString step : {"push", "undo", "redo"}) {
        if (step == "undo")
            stack.undo();
        else if (step == "redo")
            stack.redo();
        const QVariant expected = step == "undo" ? oldValue : value;
        QCOMPARE(profile.GetValue(field, marker, index), expected);
        QCOMPARE(shown.size(), 1);
        const Written last = shown.takeLast();
        QCOMPARE(last.value, expected);
        QCOMPARE(last.field, field);
        QCOMPARE(last.marker, marker);
        QCOMPARE(last.index, index);
        // Undo leaves the profile as it was before the push, every other field included.
        QCOMPARE(profile == original, step == "undo");
    }
}

QTEST_MAIN(TestDataChangeCommand)
#include "tst_datachangecommand.moc"
