/*
 * Loads the built-in profiles through Protocol and compares the resulting records with two
 * references: the JSON table behind them and a few hand-written rows. initTestCase parses the
 * table once into m_table, and later tests read it through TableRow. A profile is identified
 * throughout by its row number, which indexes the table and PredefinedProfiles alike;
 * catalogueMatchesTable checks that the two lists agree. Further tests check the byte layout of
 * the files, run Validate for two device types, and save and reload records through a temporary
 * directory.
 */
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "model/predefinedprofiles.h"
#include "model/protocol.h"

namespace {

// Compared as whole 32-bit values with the version field that follows the nine-character
// signature.
constexpr int FormatW4 = 0x20004;
constexpr int FormatW5 = 0x20005;
// The count takes four bytes, so the text itself begins at 164, and each counted character takes
// two bytes.
constexpr int TextCountOffset = 160;
// From the end of the advertising text to the end of the file, by version.
constexpr int TailW4 = 105;
constexpr int TailW5 = 107;

// Joined by literal concatenation, so the build must define DALMIX_TEST_DATA_DIR as a quoted
// string. The table is read from disk, not from the compiled-in resources.
const char *TablePath = DALMIX_TEST_DATA_DIR "/../resources/protocols/builtin-profiles.json";

// The caller must make sure that four bytes exist from offset on. The read has no alignment
// requirement, which matters because the header fields sit at odd offsets such as 9 and 13.
quint32 U32At(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// A byte of the source table: a one-character string or a number.
int TableByte(const QJsonValue &value)
{
    // A string must have at least one character; "S" gives 83. A key missing from the table
    // arrives as an undefined value, takes the numeric path and gives 0.
    if (value.isString())
        return value.toString().at(0).unicode();
    return value.toInt();
}

// Reads two bytes written either as a string or as an array whose entries may mix characters and
// numbers. "kg" gives {107, 103}, and ["g", 32] gives {103, 32}. A string needs two characters,
// while an array with one entry gives 0 for the second byte.
QPair<int, int> TablePair(const QJsonValue &value)
{
    if (value.isString()) {
        const QString text = value.toString();
        return {text.at(0).unicode(), text.at(1).unicode()};
    }
    const QJsonArray pair = value.toArray();
    return {TableByte(pair.at(0)), TableByte(pair.at(1))};
}

// Returns the record by value, so a test can edit it without affecting other rows. The result of
// the load is not checked here; loadsToExactEnd checks it for the same profiles.
Protocol LoadBuiltIn(int row)
{
    Protocol protocol(-1, false);
    protocol.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
    return protocol;
}

} // namespace

// The built-in profiles shipped as resources: that each one loads whole, says what its source
// table says, has a sound layout, and survives being saved as a profile based on it.
class TestBuiltInProfiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by name: initTestCase first, then the tests in declaration
    // order. A slot ending in _data runs before its namesake and supplies the rows that QFETCH
    // reads.
    void initTestCase();

    void catalogueMatchesTable();
    void loadsToExactEnd_data();
    void loadsToExactEnd();
    void givenRows_data();
    void givenRows();
    void matchesSourceTable_data();
    void matchesSourceTable();
    void layoutIsSound_data();
    void layoutIsSound();
    void savedBasedProfileReloadsEqual_data();
    void savedBasedProfileReloadsEqual();
    void changedStatusTextIsKept_data();
    void changedStatusTextIsKept();

private:
    // Declared outside the slots section so that Qt Test does not run these helpers as tests.
    void addRowPerProfile();
    QJsonObject TableRow(int row) const;

    // The whole parsed table, filled by initTestCase and only read afterwards.
    QJsonObject m_table;
    // Holds the files written by the save tests and is removed together with the test object.
    QTemporaryDir m_dir;
};

void TestBuiltInProfiles::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves, so this has to
    // run before a profile is opened by its resource path.
    Q_INIT_RESOURCE(model_protocols);
    QFile file(QString::fromUtf8(TablePath));
    QVERIFY2(file.open(QIODevice::ReadOnly), TablePath);
    QJsonParseError error;
    m_table = QJsonDocument::fromJson(file.readAll(), &error).object();
    // A parse error leaves m_table empty, so the error code is checked before the table is used. A
    // failure in this function stops the remaining tests from running.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(m_table.value("rows").toArray().size() > 0);
    QVERIFY(m_dir.isValid());
}

// The row tag is the profile name, so a failure report names the profile, while the test itself
// receives only the index.
void TestBuiltInProfiles::addRowPerProfile()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < PredefinedProfiles::Instance().size(); ++row)
        QTest::newRow(qPrintable(PredefinedProfiles::At(row).first)) << row;
}

// The table row with the generic layout filled in, as the generator reads it.
QJsonObject TestBuiltInProfiles::TableRow(int row) const
{
    QJsonObject source = m_table.value("rows").toArray().at(row).toObject();
    QJsonObject merged;
    // The generic values go in first so that the row's own keys can replace them.
    if (source.value("layout").toString() == "generic")
        merged = m_table.value("generic").toObject();
    // Replacement is by top-level key, not deep. A generic row with its own "result" object
    // replaces the generic "result" entirely and must spell out every field it needs there.
    for (auto it = source.begin(); it != source.end(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

void TestBuiltInProfiles::catalogueMatchesTable()
{
    const QJsonArray rows = m_table.value("rows").toArray();
    // The sizes are compared first because the loop uses one index for both lists. Order matters
    // too: the other tests look up expected values by the same row number.
    QCOMPARE(PredefinedProfiles::Instance().size(), rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        const QString name = rows.at(row).toObject().value("name").toString();
        QCOMPARE(PredefinedProfiles::At(row).first, name);
        QVERIFY2(QFile::exists(PredefinedProfiles::At(row).second), qPrintable(name));
    }
}

void TestBuiltInProfiles::loadsToExactEnd_data()
{
    addRowPerProfile();
}

// The file's own size field, its text count and its version agree on where it ends, and the
// fields stored last come out of the load as written.
void TestBuiltInProfiles::loadsToExactEnd()
{
    QFETCH(int, row);
    QFile file(PredefinedProfiles::At(row).second);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.startsWith("ZEPT-DX-W"));
    // The signature fills bytes 0 to 8, the version bytes 9 to 12 and the file size bytes 13 to
    // 16.
    const int version = int(U32At(data, 9));
    // Row 8 is the one profile expected in the W5 format, so moving it within the table means
    // changing this index.
    const int expectedVersion = row == 8 ? FormatW5 : FormatW4;
    QCOMPARE(version, expectedVersion);
    QCOMPARE(int(U32At(data, 13)), data.size());
    const int textEnd = 164 + 2 * int(U32At(data, TextCountOffset));
    QCOMPARE(data.size(), textEnd + (version == FormatW5 ? TailW5 : TailW4));
    // Together with the check above, this fixes the advertising text as empty: 269 - 105 and 271 -
    // 107 both give 164, which is where the text starts, so the count must be 0.
    QCOMPARE(data.size(), version == FormatW5 ? 271 : 269);

    Protocol protocol(-1, false);
    QVERIFY(protocol.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
    QCOMPARE(int(protocol.commonData.profileIndex), row);
    QVERIFY(!protocol.ownProtocol);
    QCOMPARE(protocol.commonData.name, PredefinedProfiles::At(row).first);
    QCOMPARE(protocol.fault.Text.toText(), QStringLiteral("Fault"));
    QCOMPARE(protocol.notreadySpec.Id, quint8(0));
    // A row without a "bidirectional" entry yields type 0 here, so the loaded type must then be 0
    // as well.
    QCOMPARE(int(protocol.bidirectionalData.type),
             TableRow(row).value("bidirectional").toObject().value("type").toInt());
}

// Expected values are written out by hand because a comparison with the table cannot notice a
// mistake in the table itself. Values must be streamed in the order of the columns, and -1 marks
// one that givenRows does not compare.
void TestBuiltInProfiles::givenRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("startByte");
    QTest::addColumn<int>("requiredCount");
    QTest::addColumn<int>("requiredByte");
    QTest::addColumn<int>("requiredPosition");
    QTest::addColumn<int>("resultStart");
    QTest::addColumn<int>("resultEnd");
    QTest::addColumn<int>("resultFormat");
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("unitPosition");

    QTest::newRow("Mettler Toledo IND560 multiplier kg")
        << 28 << 18 << 0x02 << 1 << 0x0D << 16 << 4 << 9 << 2 << 2 << -1;
    // The cast is needed because the column is declared as int, and Qt Test rejects a streamed
    // char as a type mismatch.
    QTest::newRow("Radwag no required byte")
        << 36 << 21 << int('S') << 0 << -1 << -1 << 6 << 14 << 1 << 2 << -1;
    QTest::newRow("Rice Lake units from frame")
        << 38 << 13 << 0x02 << 1 << 0x0D << 12 << 2 << 8 << 1 << 1 << 9;
    // Positions count from zero: in this frame of length 11, the closing 0x03 is at position 10.
    QTest::newRow("Sartorius RC ETX at end")
        << 40 << 11 << 0x02 << 1 << 0x03 << 10 << 5 << 9 << 1 << 2 << -1;
}

void TestBuiltInProfiles::givenRows()
{
    QFETCH(int, row);
    QFETCH(int, length);
    QFETCH(int, startByte);
    QFETCH(int, requiredCount);
    QFETCH(int, requiredByte);
    QFETCH(int, requiredPosition);
    QFETCH(int, resultStart);
    QFETCH(int, resultEnd);
    QFETCH(int, resultFormat);
    QFETCH(int, units);
    QFETCH(int, unitPosition);

    const Protocol protocol = LoadBuiltIn(row);
    const CommonData &common = protocol.commonData;
    QCOMPARE(int(common.length), length);
    QCOMPARE(int(common.startByteLength), 1);
    QCOMPARE(int(common.startBytes0), startByte);
    QCOMPARE(int(common.necessaryByteLength), requiredCount);
    // With a count of 0 the byte and position have no expected value, so whatever the record holds
    // there is ignored.
    if (requiredCount > 0) {
        QCOMPARE(int(common.necessaryBytes0), requiredByte);
        QCOMPARE(int(common.necessaryBytesPosition0), requiredPosition);
    }
    QCOMPARE(int(protocol.resultData.startPosition), resultStart);
    QCOMPARE(int(protocol.resultData.endPosition), resultEnd);
    QCOMPARE(int(protocol.resultData.resultFormat), resultFormat);
    QCOMPARE(int(protocol.resultData.units), units);
    // The flag on the protocol must follow the units field: true exactly when units equals
    // UnitsFromFrame.
    QCOMPARE(protocol.unitsFromFrame, units == ResultData::UnitsFromFrame);
    if (unitPosition >= 0)
        QCOMPARE(int(protocol.resultData.unitPosition), unitPosition);
}

void TestBuiltInProfiles::matchesSourceTable_data()
{
    addRowPerProfile();
}

// Every row of the source table reaches the record through the file it was generated into.
void TestBuiltInProfiles::matchesSourceTable()
{
    QFETCH(int, row);
    const QJsonObject source = TableRow(row);
    const Protocol protocol = LoadBuiltIn(row);
    const CommonData &common = protocol.commonData;

    QCOMPARE(int(common.length), source.value("length").toInt());
    const QJsonArray starts = source.value("start").toArray();
    // QCOMPARE leaves the function on the first mismatch, so the element checks below run only
    // once the counts agree.
    QCOMPARE(int(common.startByteLength), starts.size());
    QCOMPARE(int(common.startBytes0), TableByte(starts.at(0)));
    if (starts.size() == 2)
        QCOMPARE(int(common.startBytes1), TableByte(starts.at(1)));

    const QJsonArray required = source.value("required").toArray();
    QCOMPARE(int(common.necessaryByteLength), required.size());
    // The record has two slots for required bytes, so a table row may list at most two. Each entry
    // is a pair of byte and position, gathered here so that one index serves both.
    const quint8 requiredValues[] = {common.necessaryBytes0, common.necessaryBytes1};
    const quint8 requiredPositions[] = {common.necessaryBytesPosition0,
                                        common.necessaryBytesPosition1};
    for (int i = 0; i < required.size(); ++i) {
        const QJsonArray entry = required.at(i).toArray();
        QCOMPARE(int(requiredValues[i]), TableByte(entry.at(0)));
        QCOMPARE(int(requiredPositions[i]), entry.at(1).toInt());
    }

    const QJsonObject result = source.value("result").toObject();
    const ResultData &data = protocol.resultData;
    QCOMPARE(int(data.startPosition), result.value("start").toInt());
    QCOMPARE(int(data.endPosition), result.value("end").toInt());
    QCOMPARE(int(data.resultFormat), result.value("format").toInt());
    // A result without a "separator" key is expected to load as 0.
    QCOMPARE(int(data.separatorCharacter), TableByte(result.value("separator")));

    const QJsonObject units = source.value("units").toObject();
    // Any mode other than "frame", including a missing one, must load as units value 2, and no
    // unit position or length is compared.
    if (units.value("mode").toString() == "frame") {
        QCOMPARE(int(data.units), int(ResultData::UnitsFromFrame));
        QCOMPARE(int(data.unitPosition), units.value("position").toInt());
        QCOMPARE(int(data.unitCharLength), units.value("length").toInt());
    } else {
        QCOMPARE(int(data.units), 2);
    }
    const QJsonObject defaultUnits =
        m_table.value("defaults").toObject().value("unitChars").toObject();
    // The fallback works per unit: a row that gives only "kg" overrides that pair and takes the
    // other four from the table's defaults.
    const auto unitPair = [&](const char *unit) {
        return TablePair(units.contains(unit) ? units.value(unit) : defaultUnits.value(unit));
    };
    // The kg pair is stored in unitBytes, the others in unitChar fields. The order here must match
    // unitNames below, since both are read with the same index.
    const QPair<int, int> pairs[] = {{data.unitBytes0, data.unitBytes1},
                                     {data.unitCharT0, data.unitCharT1},
                                     {data.unitCharLb0, data.unitCharLb1},
                                     {data.unitCharG0, data.unitCharG1},
                                     {data.unitCharOz0, data.unitCharOz1}};
    const char *unitNames[] = {"kg", "t", "lb", "g", "oz"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(pairs[i], unitPair(unitNames[i]));

    // Ties a table key to the marker it fills. The negative flag is needed because that marker is
    // expected to carry its own type numbers, 3 for a bit and 2 for a byte, where the others use
    // the MarkerData constants.
    struct Expected
    {
        const char *key;
        const MarkerData *marker;
        bool negative;
    };
    const Expected markers[] = {
        {"negative", &protocol.negative, true},   {"motion", &protocol.instability, false},
        {"overload", &protocol.maxWeight, false}, {"underload", &protocol.minWeight, false},
        {"error", &protocol.error, false},
    };
    const QJsonObject tableMarkers = source.value("markers").toObject();
    for (const Expected &expected : markers) {
        const QJsonObject markerEntry = tableMarkers.value(expected.key).toObject();
        const QString kind = markerEntry.value("kind").toString();
        const MarkerData &marker = *expected.marker;
        // Checks both directions: a marker missing from the table must be Absent, and one that is
        // listed must not be.
        QVERIFY2(kind.isEmpty() == (marker.Type == MarkerData::Absent), expected.key);
        // Neither of these kinds has a position or byte of its own to compare, so the loop moves
        // on after the type.
        if (kind.isEmpty() || kind == "inResult") {
            QCOMPARE(int(marker.Type), kind.isEmpty() ? 0 : int(MarkerData::InResultArea));
            continue;
        }
        QCOMPARE(int(marker.Position0), markerEntry.value("pos").toInt());
        if (kind == "bit") {
            QCOMPARE(int(marker.Type), expected.negative ? 3 : int(MarkerData::BitMarker));
            QCOMPARE(int(marker.BitPosition), markerEntry.value("bit").toInt());
            QCOMPARE(int(marker.ActiveState), markerEntry.value("active").toInt());
        } else if (kind == "byte") {
            QCOMPARE(int(marker.Type), expected.negative ? 2 : int(MarkerData::ByteMarker));
            QCOMPARE(int(marker.Bytes0), TableByte(markerEntry.value("byte")));
        } else {
            // Both remaining kinds store two bytes and differ only in type. A kind that is not
            // "dual" is compared as an alternative marker, so a new kind in the table needs its
            // own branch above.
            QCOMPARE(int(marker.Type), kind == "dual" ? int(MarkerData::DualByteMarker)
                                                      : int(MarkerData::AlternativeMarker));
            const QPair<int, int> bytes = TablePair(markerEntry.value("bytes"));
            QCOMPARE(int(marker.Bytes0), bytes.first);
            QCOMPARE(int(marker.Bytes1), bytes.second);
        }
    }
    // These two are not among the markers read from the table and must have type 0 in every
    // built-in profile.
    QCOMPARE(int(protocol.fault.Type), 0);
    QCOMPARE(int(protocol.notready.Type), 0);

    const QJsonObject serial = source.value("serial").toObject();
    // The record keeps the data bits as a flag, true for 8, so a row with 7 expects false. Rows
    // that do not give the value are not checked.
    if (serial.contains("bits"))
        QCOMPARE(protocol.connectionData.bits, serial.value("bits").toInt() == 8);

    const QJsonArray request = source.value("bidirectional").toObject().value("request").toArray();
    // A row with no request skips this block, so the stored request size is not compared for it.
    if (!request.isEmpty()) {
        QCOMPARE(int(protocol.bidirectionalData.requestSize), request.size());
        for (int i = 0; i < request.size(); ++i)
            QCOMPARE(int(protocol.bidirectionalData.RequestBytes[i]), TableByte(request.at(i)));
    }
}

void TestBuiltInProfiles::layoutIsSound_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("deviceClass");
    for (int row = 0; row < PredefinedProfiles::Instance().size(); ++row) {
        const QString name = PredefinedProfiles::At(row).first;
        // Each profile is tested under device types 0 and 1, so that a layout has to be valid for
        // both and the tag shows which one failed.
        QTest::newRow(qPrintable(name + " on a weight display")) << row << 0;
        QTest::newRow(qPrintable(name + " on a Gross/Net display")) << row << 1;
    }
}

// No part of a built-in profile overlaps the start or required bytes or leaves the frame.
void TestBuiltInProfiles::layoutIsSound()
{
    QFETCH(int, row);
    QFETCH(int, deviceClass);
    Protocol protocol = LoadBuiltIn(row);
    // Must be set before Validate, as it replaces the device type that came from the load.
    protocol.commonData.deviceType = deviceClass;
    const QSet<QString> errors = protocol.Validate();
    QVERIFY2(errors.isEmpty(), qPrintable(QStringList(errors.values()).join("; ")));
}

void TestBuiltInProfiles::savedBasedProfileReloadsEqual_data()
{
    addRowPerProfile();
}

// The round trip must keep the record equal and must not turn it into an own protocol. Each row
// writes its own file, such as based-8.zepdx3, so rows do not overwrite one another.
void TestBuiltInProfiles::savedBasedProfileReloadsEqual()
{
    QFETCH(int, row);
    const Protocol builtIn = LoadBuiltIn(row);
    const QString path = m_dir.filePath(QString("based-%1.zepdx3").arg(row));
    QVERIFY(builtIn.Save(path, nullptr));

    Protocol reloaded(-1, false);
    QVERIFY(reloaded.Load(path, nullptr));
    QCOMPARE(reloaded.filePath, path);
    QVERIFY(!reloaded.ownProtocol);
    // The paths are expected to differ, as checked above, so they are made equal before the whole
    // records are compared.
    reloaded.filePath = builtIn.filePath;
    QVERIFY(reloaded == builtIn);
}

void TestBuiltInProfiles::changedStatusTextIsKept_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("which");
    // The order must match the member pointers in changedStatusTextIsKept, because "which" indexes
    // both lists: 3 is "fault" here and &Protocol::fault there.
    const char *names[] = {"underload", "overload", "error", "fault", "not ready"};
    // Row 8 brings in the W5 format and row 38 units taken from the frame. Four profiles with five
    // texts each make 20 cases.
    for (int row : {0, 8, 28, 38}) {
        for (int which = 0; which < 5; ++which) {
            const QString tag = PredefinedProfiles::At(row).first + " " + names[which];
            QTest::newRow(qPrintable(tag)) << row << which;
        }
    }
}

void TestBuiltInProfiles::changedStatusTextIsKept()
{
    QFETCH(int, row);
    QFETCH(int, which);
    // Pointers to members let one test body edit and read back whichever marker the row selects.
    MarkerData Protocol::*const texts[] = {&Protocol::minWeight, &Protocol::maxWeight,
                                           &Protocol::error, &Protocol::fault, &Protocol::notready};
    Protocol edited = LoadBuiltIn(row);
    (edited.*texts[which]).Text = StatusText::fromText(QStringLiteral("Changed!"));
    const QString path = m_dir.filePath(QString("text-%1-%2.zepdx3").arg(row).arg(which));
    QVERIFY(edited.Save(path, nullptr));

    Protocol reloaded(-1, false);
    QVERIFY(reloaded.Load(path, nullptr));
    QCOMPARE((reloaded.*texts[which]).Text.toText(), QStringLiteral("Changed!"));
    reloaded.filePath = edited.filePath;
    // Comparing with the edited record, not the built-in one, shows that the new text was saved
    // and that the rest of the record came through unchanged.
    QVERIFY(reloaded == edited);
}

QTEST_GUILESS_MAIN(TestBuiltInProfiles)
#include "tst_builtinprofiles.moc"
