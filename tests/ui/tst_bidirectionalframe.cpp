/*
 * Checks a frame of ten byte pickers of which only the first Length() are visible, by filling it
 * through SetData(), SetValue() and SetLength() and reading back its data, pickers and signals.
 * GetData() returns the visible bytes alone, so a helper reads the hidden pickers too, because
 * bytes kept there come back when the frame grows. SetData() clamps a length outside 1 to 10,
 * whereas SetLength() ignores it. Bytes are char, so values from 0x80 up can be negative where
 * char is signed.
 */
#include <QMetaMethod>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "ui/hexspinbox.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"

using Bytes = QVector<char>;

class TestBidirectionalFrame : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTenHexPickers();
    void setData_data();
    void setData();
    void shorterProfileDropsPreviousBytes();
    void zeroLengthDropsPreviousBytes_data();
    void zeroLengthDropsPreviousBytes();
    void setValue_data();
    void setValue();
    void lengthHidesAndKeepsBytes();
    void setLength_data();
    void setLength();
    void dataChanged();
    void declaredMethods_data();
    void declaredMethods();
};

namespace {
// Each byte is one more than the byte before, cut to eight bits by the cast: ten bytes from 0xF6
// end exactly at 0xFF.
Bytes Sequence(int count, int first)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(first + i));
    return bytes;
}

Bytes AllBytes(const WidgetBidirectionalFrame &frame)
{
    Bytes bytes;
    for (int i = 0; i < WidgetBidirectionalFrame::MaxLength; ++i)
        bytes.append(static_cast<char>(frame.Picker(i)->Value()));
    return bytes;
}

// isVisibleTo() tells whether a picker would show if the frame did. isVisible() would be false
// throughout, as the frames in these tests are not shown.
int VisiblePickers(const WidgetBidirectionalFrame &frame)
{
    int visible = 0;
    for (int i = 0; i < WidgetBidirectionalFrame::MaxLength; ++i)
        visible += frame.Picker(i)->isVisibleTo(&frame) ? 1 : 0;
    return visible;
}
} // namespace

void TestBidirectionalFrame::startsWithTenHexPickers()
{
    WidgetBidirectionalFrame frame;
    QCOMPARE(frame.Length(), 10);
    QCOMPARE(VisiblePickers(frame), 10);
    QCOMPARE(frame.GetData(), Bytes(10, 0));
    for (int i = 0; i < WidgetBidirectionalFrame::MaxLength; ++i)
        QVERIFY(frame.Picker(i)->IsHex());
    // Valid indexes run from 0 to 9. Outside them Picker() returns null, so a caller with an index
    // of unknown range must test the result.
    QVERIFY(!frame.Picker(10));
    QVERIFY(!frame.Picker(-1));
}

void TestBidirectionalFrame::setData_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<Bytes>("data");
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<Bytes>("expectedBytes");

    const Bytes ten = Sequence(10, 0xF6);
    QTest::newRow("ten bytes set all ten") << 10 << ten << 10 << ten;
    // The length limits what is shown, not what is stored: with length 3 all ten bytes are taken
    // over, and the seven hidden ones appear if the frame grows.
    QTest::newRow("short length still sets hidden pickers") << 3 << ten << 3 << ten;
    QTest::newRow("length 0 shows the bytes, length clamped") << 0 << ten << 1 << ten;
    QTest::newRow("length 11 shows the bytes, length clamped") << 11 << ten << 10 << ten;
    QTest::newRow("negative length shows the bytes, length clamped") << -1 << ten << 1 << ten;
    Bytes padded = Sequence(4, 1);
    padded.append(Bytes(6, 0));
    QTest::newRow("missing bytes read as 0") << 4 << Sequence(4, 1) << 4 << padded;
    QTest::newRow("data shorter than length is not read past")
        << 6 << Sequence(2, 1) << 6 << Sequence(2, 1) + Bytes(8, 0);
}

void TestBidirectionalFrame::setData()
{
    QFETCH(int, length);
    QFETCH(Bytes, data);
    QFETCH(int, expectedLength);
    QFETCH(Bytes, expectedBytes);
    WidgetBidirectionalFrame frame;
    frame.SetData(length, data);
    QCOMPARE(frame.Length(), expectedLength);
    QCOMPARE(VisiblePickers(frame), expectedLength);
    QCOMPARE(AllBytes(frame), expectedBytes);
    QCOMPARE(frame.GetData(), expectedBytes.mid(0, expectedLength));
}

void TestBidirectionalFrame::shorterProfileDropsPreviousBytes()
{
    WidgetBidirectionalFrame frame;
    frame.SetData(10, Sequence(10, 0x30));
    const Bytes shorter = Sequence(3, 0x41) + Bytes(7, 0);
    frame.SetData(3, shorter);
    QCOMPARE(frame.GetData(), Sequence(3, 0x41));

    // Growing the frame later must not bring back the first profile's bytes.
    frame.SetLength(10);
    QCOMPARE(frame.GetData(), shorter);
}

void TestBidirectionalFrame::zeroLengthDropsPreviousBytes_data()
{
    QTest::addColumn<Bytes>("data");
    QTest::newRow("ten zero bytes") << Bytes(10, 0);
    QTest::newRow("no bytes") << Bytes();
}

void TestBidirectionalFrame::zeroLengthDropsPreviousBytes()
{
    QFETCH(Bytes, data);
    WidgetBidirectionalFrame frame;
    frame.SetData(10, Sequence(10, 0x30));
    frame.SetData(0, data);
    // The length is clamped to 1, yet no earlier byte may survive in the visible picker or in the
    // nine hidden ones, even when the new data is empty.
    QCOMPARE(AllBytes(frame), Bytes(10, 0));
    QCOMPARE(frame.Length(), 1);
}

void TestBidirectionalFrame::setValue_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::addColumn<Bytes>("expected");
    Bytes high(10, 0);
    // Where char is signed, 0x9C is stored as -100. The picker must still hold 156, so the sign
    // must not be carried over into its int.
    high[3] = static_cast<char>(0x9C);
    QTest::newRow("high byte travels as its bits") << 3 << 0x9C << high;
    Bytes hidden(10, 0);
    hidden[9] = 0x11;
    QTest::newRow("last picker") << 9 << 0x11 << hidden;
    QTest::newRow("index 10 is ignored") << 10 << 0x11 << Bytes(10, 0);
    QTest::newRow("negative index is ignored") << -1 << 0x11 << Bytes(10, 0);
}

void TestBidirectionalFrame::setValue()
{
    QFETCH(int, index);
    QFETCH(int, byte);
    QFETCH(Bytes, expected);
    WidgetBidirectionalFrame frame;
    frame.SetValue(index, static_cast<char>(byte));
    QCOMPARE(frame.GetData(), expected);
    if (index >= 0 && index < 10) {
        QCOMPARE(frame.Picker(index)->Value(), byte);
        const auto *spin = frame.Picker(index)->findChild<HexSpinBox *>();
        QCOMPARE(spin->text(),
                 QStringLiteral("0x") + QString::number(byte, 16).toUpper().rightJustified(2, '0'));
    }
}

void TestBidirectionalFrame::lengthHidesAndKeepsBytes()
{
    WidgetBidirectionalFrame frame;
    const Bytes bytes = Sequence(10, 0x80);
    frame.SetData(10, bytes);
    QSignalSpy lengths(&frame, &WidgetBidirectionalFrame::LengthChanged);

    frame.SetLength(4);
    QCOMPARE(VisiblePickers(frame), 4);
    QVERIFY(!frame.Picker(4)->isVisibleTo(&frame));
    QCOMPARE(frame.GetData(), bytes.mid(0, 4));

    frame.SetLength(10);
    QCOMPARE(VisiblePickers(frame), 10);
    QCOMPARE(frame.GetData(), bytes);
    // One signal for 10 to 4 and one for 4 to 10; the second carries the length grown to.
    QCOMPARE(lengths.count(), 2);
    QCOMPARE(lengths.at(1).at(0).toInt(), 10);
}

void TestBidirectionalFrame::setLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("emitted");
    QTest::newRow("grow to ten") << 10 << 10 << 1;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("zero ignored") << 0 << 5 << 0;
    QTest::newRow("eleven ignored, not clamped") << 11 << 5 << 0;
    QTest::newRow("same length emits nothing") << 5 << 5 << 0;
}

void TestBidirectionalFrame::setLength()
{
    QFETCH(int, length);
    QFETCH(int, expected);
    QFETCH(int, emitted);
    WidgetBidirectionalFrame frame;
    // Starting from 5 makes 10 and 1 real changes and leaves 5 as the unchanged case. The spy is
    // made afterwards so that this call is not counted.
    frame.SetLength(5);
    QSignalSpy lengths(&frame, &WidgetBidirectionalFrame::LengthChanged);
    frame.SetLength(length);
    QCOMPARE(frame.Length(), expected);
    QCOMPARE(VisiblePickers(frame), expected);
    QCOMPARE(lengths.count(), emitted);
}

void TestBidirectionalFrame::dataChanged()
{
    WidgetBidirectionalFrame frame;
    frame.SetLength(8);
    QSignalSpy changed(&frame, &WidgetBidirectionalFrame::DataChanged);

    // Setting the spin box directly stands in for an edit inside the picker. Index 7 is the last
    // visible one of eight, and the signal carries the byte as char, which needs the unsigned cast
    // to compare as 200.
    frame.Picker(7)->findChild<HexSpinBox *>()->setValue(0xC8);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 7);
    QCOMPARE(static_cast<unsigned char>(changed.at(0).at(1).value<char>()), 0xC8);

    // The picker holds 0xC8 already, so the repeated value adds no second signal.
    frame.SetValue(7, static_cast<char>(0xC8));
    QCOMPARE(changed.count(), 1);
}

void TestBidirectionalFrame::declaredMethods_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two signals") << int(QMetaMethod::Signal)
                                 << QStringList{"DataChanged", "LengthChanged"};
    QTest::newRow("setters are plain calls, only the two private slots")
        << int(QMetaMethod::Slot) << QStringList{"onValueChanged", "on_sbxLength_valueChanged"};
}

void TestBidirectionalFrame::declaredMethods()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    const QMetaObject &meta = WidgetBidirectionalFrame::staticMetaObject;
    QStringList declared;
    // Starting at methodOffset() leaves out inherited methods. The meta-object lists signals
    // before slots, each in order of declaration, so a signal or slot that is added, renamed or
    // moved changes the list and fails its row.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == type)
            declared.append(QString::fromLatin1(method.name()));
    }
    QCOMPARE(declared, names);
}

QTEST_MAIN(TestBidirectionalFrame)
#include "tst_bidirectionalframe.moc"
