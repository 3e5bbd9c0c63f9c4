/*
 * Checks which extra write must go with a change of multiplier length so that the stored bit
 * position stays in range. Each row stores a position, asks for the following writes and expects
 * either none or one. The highest position kept is 8 minus the length: 5 for three bits, 6 for
 * two.
 */
#include <QTest>

#include "model/fieldlimits.h"
#include "model/protocol.h"

// The values that a change moves into the range it leaves them, written in its step.
class TestFieldLimits : public QObject
{
    Q_OBJECT

private slots:
    void followingWrites_data();
    void followingWrites();
};

void TestFieldLimits::followingWrites_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bitPosition");
    QTest::addColumn<int>("movedTo"); // -1: nothing moves

    QTest::newRow("three bits move position 6 to 5") << int(FieldMultiplierLength) << 3 << 6 << 5;
    QTest::newRow("three bits keep position 5") << int(FieldMultiplierLength) << 3 << 5 << -1;
    QTest::newRow("two bits keep position 6") << int(FieldMultiplierLength) << 2 << 6 << -1;
    QTest::newRow("two bits move a stored 7 to 6") << int(FieldMultiplierLength) << 2 << 7 << 6;
    // Same numbers as the first row, but the changed field is not the length, so nothing follows.
    QTest::newRow("another field moves nothing") << int(FieldMultiplierPosition) << 3 << 6 << -1;
}

void TestFieldLimits::followingWrites()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, bitPosition);
    QFETCH(int, movedTo);

    Protocol profile(0, false);
    profile.SetValue(bitPosition, FieldMultiplierBitPosition);
    // The leading :: is needed because the test slot of the same name hides the free function.
    const QVector<FieldWrite> writes = ::followingWrites(profile, value, field, MarkerDecimal);
    if (movedTo < 0) {
        QVERIFY(writes.isEmpty());
        return;
    }
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().field, int(FieldMultiplierBitPosition));
    // The write carries the marker passed in with the change.
    QCOMPARE(writes.first().marker, int(MarkerDecimal));
    QCOMPARE(writes.first().value.toInt(), movedTo);
}

QTEST_APPLESS_MAIN(TestFieldLimits)
#include "tst_fieldlimits.moc"
