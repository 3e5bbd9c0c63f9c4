/*
 * Checks how Protocol profiles are written to and read back from disk, using real files in one
 * temporary folder. The helpers at the top build records with varied values, wrap document text in
 * a scrambled container and unpack saved files again, so a test can enter at the record, the XML
 * text or the raw bytes. Two kinds of document are covered: a full one for a profile of its own,
 * and a shorter one that names a built-in profile and stores what is changed against it. Further
 * tests cover progress reports, malformed input, text that XML cannot hold, and saves that fail
 * halfway. Qt Test calls the slots one after another, which lets them reuse file names in the
 * shared folder.
 */
#include <atomic>
#include <memory>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include "model/predefinedprofiles.h"
#include "model/progressemiter.h"
#include "model/protocol.h"
#include "model/xmlguard.h"
#include "support/filesizelimit.h"
#include "support/warningcapture.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Nine bytes of magic and four 32-bit fields: version, size, a zero and the document length, so 9
// + 4 * 4 = 25. The scrambled document starts right after it.
constexpr int HeaderSize = 25;

// Gives every field of a profile its own value, so a field written to or read
// from the wrong place cannot go unnoticed.
class Varied
{
public:
    // Different starting values give different sequences, while the same start repeats the same
    // record on each run, so a failure can be reproduced.
    explicit Varied(int start)
        : m_next(start)
    {}
    // 37 is odd, so 256 calls in a row give 256 different bytes before the sequence repeats. A
    // start of 1 gives 48, then 85, then 122.
    quint8 Byte() { return quint8((m_next++ * 37 + 11) & 0xFF); }
    // Uses up one step of the sequence like any byte. The lowest bit changes with each step, so
    // two flags taken one after the other differ.
    bool Flag() { return Byte() & 1; }
    // Fills the whole fixed length and not just a readable part, so zero bytes and unprintable
    // codes can occur in the text too.
    StatusText Text()
    {
        StatusText text;
        for (int i = 0; i < StatusText::Size; ++i)
            text.set(i, Byte());
        return text;
    }
    // Each value is taken in a statement of its own, which fixes the order of the calls. The
    // sequence then lands in the same members with any compiler.
    void Marker(MarkerData &m)
    {
        m.Type = Byte();
        m.Bytes0 = Byte();
        m.Bytes1 = Byte();
        m.Position0 = Byte();
        m.Position1 = Byte();
        m.BitPosition = Byte();
        m.ActiveState = Flag();
        m.Text = Text();
        m.DisplayedCharacter = Byte();
        m.DisplayedCharacter2 = Byte();
    }
    // Works for any container whose elements can be assigned from a byte. The loop takes the
    // elements by reference, since with copies the array would stay as it was.
    template<typename Array>
    void Fill(Array &array)
    {
        for (auto &slot : array)
            slot = Byte();
    }

private:
    // The only state: a running counter, advanced once for each byte or flag handed out.
    int m_next;
};

// Starts from a freshly constructed record and overwrites its fields, so a round trip that loses
// one leaves the constructor's default behind, where the comparison can see it. The start value
// picks the sequence; two calls with the same arguments give equal records.
Protocol VariedProtocol(int deviceClass, bool trafficLights, int start)
{
    Protocol p(deviceClass, trafficLights);
    Varied v(start);
    CommonData &c = p.commonData;
    // Quotes, angle brackets and the ampersand have to be escaped in XML, and the letters outside
    // ASCII need correct UTF-8 both ways. U+0081 and U+008C in the next text are control codes
    // that a text filter might drop.
    c.name = QString::fromUtf8("Wägezelle \"Süd\" <1> & ż");
    c.userText = QString::fromUtf8("Zapraszamy ąęłńóśźż ÄÖÜß ") + QChar(0x0081) + QChar(0x008C);
    // The loop runs over pointers because the fields are separate members. The order of the list
    // decides which value each one gets, so inserting a field shifts the values of those after it.
    for (quint8 *b : {&c.brightness, &c.brightnessProfile, &c.userTextFont, &c.userTextSpeed,
                      &c.length, &c.startByteLength, &c.startBytes0, &c.startBytes1,
                      &c.necessaryByteLength, &c.necessaryBytes0, &c.necessaryBytes1,
                      &c.necessaryBytesPosition0, &c.necessaryBytesPosition1})
        *b = v.Byte();
    // Flipped and not set to a fixed value, so both flags differ from the default whatever the
    // constructor chose.
    c.brightnessAuto = !c.brightnessAuto;
    c.zeroKeepZeros = !c.zeroKeepZeros;

    TerminalConnection &t = p.connectionData;
    t.baudrate = v.Byte();
    t.bits = v.Byte();
    t.parity = v.Byte();
    // A negative number shows whether the sign survives. As 16 bits this is the pattern of port
    // 40000, since 40000 - 65536 = -25536.
    t.port = -25536;
    t.terminalCommunicationType = v.Byte();

    FontData &f = p.fontData;
    for (quint8 *b : {&f.type, &f.charNormal, &f.charBold, &f.bytePosition, &f.charNormal2,
                      &f.charBold2, &f.charBold3, &f.scrollSpeed, &f.charGap})
        *b = v.Byte();

    ResultData &r = p.resultData;
    for (quint8 *b : {&r.startPosition,
                      &r.endPosition,
                      &r.resultFormat,
                      &r.separatorCharacter,
                      &r.separatorCharacterDisplayed,
                      &r.units,
                      &r.unitPosition,
                      &r.unitBytes0,
                      &r.unitBytes1,
                      &r.multiplierLength,
                      &r.multiplierPosition,
                      &r.multiplierBitPosition,
                      &r.unitCharLength,
                      &r.unitCharT0,
                      &r.unitCharT1,
                      &r.unitCharLb0,
                      &r.unitCharLb1,
                      &r.unitCharG0,
                      &r.unitCharG1,
                      &r.unitCharOz0,
                      &r.unitCharOz1})
        *b = v.Byte();
    r.showLeadingZeroes = true;
    r.showAllCharacters = true;
    // True for indexes 0, 3, 6 and so on, because 7 * i is divisible by 3 just when i is. The
    // uneven pattern shows up a shift by one or two places, which an array of equal flags would
    // hide.
    for (size_t i = 0; i < r.IgnoredBytes.size(); ++i)
        r.IgnoredBytes[i] = (i * 7) % 3 == 0;
    v.Fill(r.Multipliers);

    BidirectionalData &b = p.bidirectionalData;
    for (quint8 *x : {&b.type, &b.frequency, &b.interface, &b.requestSize, &b.replySize})
        *x = v.Byte();
    v.Fill(b.RequestBytes);
    v.Fill(b.ReplyBytes);
    v.Fill(b.TerminalIp);

    // The two traffic-light markers have the same type as the weight and status markers, so they
    // are filled in the same loop and not with the rest of trafficLightData below.
    for (MarkerData *m :
         {&p.minWeight, &p.maxWeight, &p.instability, &p.error, &p.negative, &p.fault, &p.notready,
          &p.trafficLightData.Green, &p.trafficLightData.Red})
        v.Marker(*m);
    for (ReactionData *x : {&p.commError, &p.zero}) {
        x->Type = v.Byte();
        x->Timeout = v.Byte();
        x->Text = v.Text();
    }
    for (SpecData *s :
         {&p.minWeightSpec, &p.maxWeightSpec, &p.errorSpec, &p.notreadySpec, &p.faultSpec}) {
        s->Id = v.Byte();
        s->X = v.Byte();
        s->Y = v.Byte();
    }
    TrafficLightData &l = p.trafficLightData;
    for (quint8 *x : {&l.DryContactRed1, &l.DryContactRed2, &l.DryContactGreen1,
                      &l.DryContactGreen2, &l.DryContactReaction, &l.Timeout,
                      &l.TimeoutCharacterDisplayed1, &l.TimeoutCharacterDisplayed2})
        *x = v.Byte();
    // The first symbol gets -70000 + 12345 = -57655 and the second -45310. Both lie below -32768,
    // so a position squeezed into 16 bits would come back changed.
    int position = -70000;
    for (TLSymbol &s : l.TLSymbols) {
        s.Position = position += 12345;
        s.Byte = v.Byte();
        s.DisplayedCharacterRed = v.Byte();
        s.DisplayedCharacterGreen = v.Byte();
    }
    return p;
}

// What a load gives back of a saved profile: the path, and the two flags that
// every load derives from the font type and the units.
Protocol AsLoaded(Protocol p, const QString &path)
{
    // Set here because Save is const and leaves the saved record's path alone, while Load stores
    // the path it was given. Without this the two records would differ after a perfect round trip.
    p.filePath = path;
    p.fontFromFrame = p.fontData.type == FontData::FromFrame;
    p.unitsFromFrame = p.resultData.units == ResultData::UnitsFromFrame;
    return p;
}

// Reads byte by byte order and not by the machine's own, and needs no alignment, so odd offsets
// such as 9 and 13 are fine. The caller must make sure that four bytes follow the offset.
quint32 U32At(const QByteArray &data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Gives the first 21 bytes, without the document length. The magic has to be nine bytes long, or
// the fields after it move away from offsets 9, 13 and 17.
QByteArray Header(const QByteArray &magic, quint32 version, quint32 size)
{
    return magic + UInt32ToBytes(version) + UInt32ToBytes(size) + UInt32ToBytes(0);
}

// A container holding the given document text, with a stored length that may lie.
QByteArray Container(const QByteArray &document, qint64 storedLength = -1)
{
    // A negative argument means the true length. The parameter has 64 bits so that a lie such as
    // 0xFFFFFFF0 arrives as a large positive number and is not taken for that default.
    const quint32 n = storedLength < 0 ? quint32(document.size()) : quint32(storedLength);
    // The size field is computed from the real document even when the stored length lies, so a
    // test can make one field wrong at a time. It counts the four length bytes as well: an empty
    // document gives a size of 4 and a file of 25 bytes.
    return Header("ZEPT-DX-3", 300, quint32(document.size()) + 4) + UInt32ToBytes(n)
           + Protocol::Scramble(document, Protocol::ContainerSeed);
}

// Both arguments go into the text as they are, so the caller has to pass valid XML with any
// special characters already escaped.
QByteArray ProfileDocument(const QString &attributes, const QString &children = QString())
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><ZEPDalmix version=\"1.00\">"
                           "<Profile ")
            + attributes + QStringLiteral(">") + children
            + QStringLiteral("</Profile></ZEPDalmix>"))
        .toUtf8();
}

// The caller provides the QDomDocument so that the tree outlives this call. Text that doesn't
// parse gives a null element, whose tag name is empty, and the caller's comparison then fails.
QDomElement DocumentOf(const QByteArray &file, QDomDocument &document)
{
    const QByteArray plain = Protocol::Scramble(file.mid(HeaderSize), Protocol::ContainerSeed);
    document.setContent(QString::fromUtf8(plain));
    return document.documentElement();
}

// The one element under the root, after checking what surrounds it.
QDomElement DocumentElementOf(const QByteArray &text, QDomDocument &document)
{
    // The declaration is compared as bytes before parsing, because the parsed tree no longer shows
    // how it was spelled or quoted.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    if (!text.startsWith(declaration) || !document.setContent(text))
        return {};
    // The count takes in nodes of any kind, so a stray comment beside the single child would be
    // refused as well. On each refusal the result is a null element with no name and no children,
    // which fails the checks of the callers.
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("ZEPDalmix")
        || root.attribute("version") != QLatin1String("1.00") || root.childNodes().count() != 1)
        return {};
    return root.firstChildElement();
}

// Takes the first argument of each recorded signal, in the order of emission.
QList<double> Reports(const QSignalSpy &spy)
{
    QList<double> values;
    for (const QList<QVariant> &call : spy)
        values << call.at(0).toDouble();
    return values;
}

// Adds the step again and again, so the values carry the same kind of rounding as a running total.
// Steps(3, 0.05) gives 0.05, 0.1 and 0.15.
QList<double> Steps(int count, double step)
{
    QList<double> values;
    double sum = 0;
    for (int i = 0; i < count; ++i)
        values << (sum += step);
    return values;
}

// The lengths are compared first, so one missing or surplus report fails even if the common part
// agrees.
bool SameReports(const QList<double> &actual, const QList<double> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        // qFuzzyCompare measures the difference relative to the operands and is of no use close to
        // zero. Adding 1 to both sides moves the values into a range where it works.
        if (!qFuzzyCompare(1.0 + actual.at(i), 1.0 + expected.at(i)))
            return false;
    }
    return true;
}

// Used for the failure message, where the list of reports shows at once which step is missing or
// extra.
QString Describe(const QList<double> &values)
{
    QStringList parts;
    for (double v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. The slots run in the order of their declaration, so moving one changes which built-in
// profiles have been read before it.
class TestProtocolFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots and skips them if it fails.
    void initTestCase();

    void containerLayout();
    void uint32IsLittleEndian();
    void scrambleIsItsOwnInverse_data();
    void scrambleIsItsOwnInverse();
    void addendEntersEveryEighthByte_data();
    void addendEntersEveryEighthByte();
    void profileSuffix_data();
    void profileSuffix();

    void ownProfileRoundTrip_data();
    void ownProfileRoundTrip();
    void ownDocumentShape();
    void documentKindFollowsProfileIndex_data();
    void documentKindFollowsProfileIndex();

    // First, while no base has been read yet.
    void basedSavesOnManyThreadsAtOnce();
    void builtInBasedRoundTrip();
    void builtInBasedKeepsOverrides();
    void profileAttributesRules_data();
    void profileAttributesRules();
    void profileDocumentShape();
    void furtherChildOnlyForAChange_data();
    void furtherChildOnlyForAChange();
    void unchangedBuiltInsWriteNoFurtherChild();
    void unknownBaseIsRefused();
    void loadPredefinedOfMissingPath();

    void progressOfOwnSaveAndLoad();
    void progressOfBuiltInBasedSaveAndLoad();
    void nullProgressIsAllowed();

    void hostileFiles_data();
    void hostileFiles();
    void oversizedFileIsRefused();
    void unreadablePathsAreRefused();
    void nestingAtTheLimitLoadsOnASmallStack();
    void unreadableTextCharactersSurviveSave_data();
    void unreadableTextCharactersSurviveSave();
    void failedSaveLeavesOldFile();
    void saveOnAFullDiskKeepsTheOldFile_data();
    void saveOnAFullDiskKeepsTheOldFile();
    void namedPipeIsRefusedWithoutBlocking();
    void saveKeepsLinkAndPermissions();

private:
    // Makes a full path in the temporary folder. It only joins the names, so it also serves for
    // files that don't exist.
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    // Puts raw bytes on disk without going through Save, which is how the tests get files that
    // Save would not write.
    bool WriteFile(const QString &name, const QByteArray &bytes) const;

    // Shared by the tests and deleted with its contents when the test object goes. A test that
    // reuses a name overwrites the earlier file, so each one writes what it is about to read.
    QTemporaryDir m_dir;
};

void TestProtocolFile::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves. Without this
    // call the built-in profiles could be missing from the resource paths, which the check below
    // would report before any test runs.
    Q_INIT_RESOURCE(model_protocols);
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(PredefinedProfiles::At(0).second), "built-in profiles are missing");
}

// An existing file is cut to nothing first, so no bytes of a longer earlier file remain. The file
// is closed on return, and a Load that follows sees the complete content.
bool TestProtocolFile::WriteFile(const QString &name, const QByteArray &bytes) const
{
    QFile file(Path(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The paths need not exist, since the check works on the name alone. The rows fix that the part
// after the last dot of the file name decides, with upper and lower case kept apart, and that dots
// in folders or earlier in the name don't matter.
void TestProtocolFile::profileSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("profile file") << "/tmp/scale.zepdx3" << true;
    QTest::newRow("suffix in capitals") << "/tmp/scale.ZEPDX3" << false;
    QTest::newRow("legacy file") << "/tmp/scale.dx2" << false;
    QTest::newRow("further suffix after it") << "/tmp/scale.zepdx3.bak" << false;
    QTest::newRow("further dot before it") << "/tmp/scale.v2.zepdx3" << true;
    QTest::newRow("name Save As proposes") << "/tmp/Scale 1.5 - profile.zepdx3" << true;
    QTest::newRow("suffix twice") << "/tmp/scale.zepdx3.zepdx3" << true;
    QTest::newRow("dotted folder, plain name") << "/tmp/v1.2/scale.zepdx3" << true;
    QTest::newRow("dotted name, other suffix") << "/tmp/scale.zepdx3.v2" << false;
    QTest::newRow("no suffix") << "/tmp/zepdx3" << false;
}

void TestProtocolFile::profileSuffix()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(Protocol::IsProfileFile(path), accepted);
}

// Fixes the byte positions themselves. A round trip can't do that, because a change made to both
// Save and Load would pass there and still leave older files unreadable.
void TestProtocolFile::containerLayout()
{
    const Protocol protocol(0, false);
    const QString path = Path("layout.zepdx3");
    QVERIFY(protocol.Save(path, nullptr));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > HeaderSize);
    // The length N stands in the last four bytes of the header. It is read after the size check
    // above, as U32At doesn't check bounds.
    const quint32 n = U32At(bytes, 21);
    QCOMPARE(bytes.left(9), QByteArray("ZEPT-DX-3"));
    QCOMPARE(U32At(bytes, 9), quint32(300));
    // The size field counts what follows the header's first 21 bytes: four bytes of length and N
    // of document.
    QCOMPARE(U32At(bytes, 13), n + 4);
    QCOMPARE(U32At(bytes, 17), quint32(0));
    QCOMPARE(quint32(bytes.size()), HeaderSize + n);
    // Unscrambling has to give exactly what WriteProtocolXml returns, so Save adds nothing to the
    // document and changes nothing in it.
    const QByteArray plain = Protocol::Scramble(bytes.mid(HeaderSize), Protocol::ContainerSeed);
    QCOMPARE(plain, protocol.WriteProtocolXml(nullptr));
    QVERIFY(plain.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
}

// 300 is 0x12C, so its lowest byte 2c comes first, then 01 and two zeros. The other number has
// four different bytes, which shows up any swap.
void TestProtocolFile::uint32IsLittleEndian()
{
    QCOMPARE(UInt32ToBytes(0x12345678), QByteArray::fromHex("78563412"));
    QCOMPARE(UInt32ToBytes(300), QByteArray::fromHex("2c010000"));
}

void TestProtocolFile::scrambleIsItsOwnInverse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<quint32>("seed");

    // 131 is odd, so any 256 values in a row cover each byte value once, and 1000 of them go round
    // nearly four times.
    QByteArray mixed;
    for (int i = 0; i < 1000; ++i)
        mixed.append(char((i * 131 + 7) & 0xFF));
    QTest::newRow("empty") << QByteArray() << Protocol::ContainerSeed;
    QTest::newRow("one byte") << QByteArray("x") << Protocol::ContainerSeed;
    QTest::newRow("document text")
        << QByteArray("<?xml version=\"1.0\"?><a b=\"c\"/>") << Protocol::ContainerSeed;
    // A seed with all bits set and one with none are the two ends of the range. With a zero seed
    // the key stream still has to change the data, which the test checks for longer input.
    QTest::newRow("every byte value, other seed") << mixed << quint32(0xFFFFFFFF);
    QTest::newRow("zero seed") << mixed << quint32(0);
}

void TestProtocolFile::scrambleIsItsOwnInverse()
{
    QFETCH(QByteArray, data);
    QFETCH(quint32, seed);

    const QByteArray scrambled = Protocol::Scramble(data, seed);
    QCOMPARE(scrambled.size(), data.size());
    // The same call with the same seed both scrambles and restores, so no separate function is
    // needed for reading. The length stays equal, which lets the header store the plain length.
    QCOMPARE(Protocol::Scramble(scrambled, seed), data);
    // A key byte of zero would leave its data byte as it was, so very short input might come out
    // unchanged by chance. A difference is asked for only beyond eight bytes.
    if (data.size() > 8)
        QVERIFY(scrambled != data);
}

void TestProtocolFile::addendEntersEveryEighthByte_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::newRow("container seed") << Protocol::ContainerSeed;
    QTest::newRow("seed 0x01020304") << quint32(0x01020304);
}

// Recomputes the key stream from its rule and compares it byte by byte. The round-trip test can't
// replace this, since it would pass for any key stream, even one that no longer reads existing
// files.
void TestProtocolFile::addendEntersEveryEighthByte()
{
    QFETCH(quint32, seed);

    // Scrambling zeros yields the key stream itself.
    const QByteArray key = Protocol::Scramble(QByteArray(64, '\0'), seed);
    // Moves the lowest bit to the top: 0x0B becomes 0x85. The cast drops the bits that the shift
    // to the left pushes beyond eight.
    const auto rotateRight = [](quint8 v) { return quint8((v >> 1) | (v << 7)); };
    const quint8 a = Protocol::ScrambleAddend;
    // The sum of the four seed bytes plus the addend, cut to eight bits. For 0x01020304 the bytes
    // add up to 10, so the start is 10 + a.
    const quint8 start =
        quint8((seed & 0xFF) + ((seed >> 8) & 0xFF) + ((seed >> 16) & 0xFF) + (seed >> 24) + a);
    // The addend enters a second time before the first rotation, so the first key byte for that
    // seed is 10 + 2a rotated once.
    QCOMPARE(quint8(key.at(0)), rotateRight(quint8(start + a)));
    for (int i = 1; i < key.size(); ++i) {
        const quint8 previous = quint8(key.at(i - 1));
        // Eight rotations bring a byte back to itself, so without the addend the key would repeat
        // after eight bytes. It is added before the rotation at indexes 8, 16 and so on up to 56.
        const quint8 expected = rotateRight(i % 8 == 0 ? quint8(previous + a) : previous);
        QVERIFY2(quint8(key.at(i)) == expected, qPrintable(QString::number(i)));
    }
}

// Each device class is tried with the constructor's defaults or with varied fields. The defaults
// can hide a field that is not stored, and varied values alone would not show that a new profile
// survives.
void TestProtocolFile::ownProfileRoundTrip_data()
{
    QTest::addColumn<int>("deviceClass");
    QTest::addColumn<bool>("trafficLights");
    QTest::addColumn<bool>("varied");

    QTest::newRow("new weight display") << 0 << false << false;
    QTest::newRow("new Gross/Net display with lights") << 1 << true << false;
    QTest::newRow("new traffic-light unit") << 2 << true << false;
    QTest::newRow("every field set, class 0") << 0 << false << true;
    QTest::newRow("every field set, class 1") << 1 << false << true;
    QTest::newRow("every field set, class 2") << 2 << true << true;
    QTest::newRow("every field set, class unset") << -1 << false << true;
}

void TestProtocolFile::ownProfileRoundTrip()
{
    QFETCH(int, deviceClass);
    QFETCH(bool, trafficLights);
    QFETCH(bool, varied);

    // The start is derived from the class, so classes -1 to 2 begin at 1 to 4 and no two varied
    // rows store the same values.
    const Protocol saved = varied ? VariedProtocol(deviceClass, trafficLights, deviceClass + 2)
                                  : Protocol(deviceClass, trafficLights);
    const QString path = Path(QStringLiteral("own.zepdx3"));
    QVERIFY(saved.Save(path, nullptr));

    // Load starts from a record of class -1 without lights, so the saved class has to come from
    // the file and can't be left over from construction.
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(path, nullptr));
    QCOMPARE(loaded.commonData.profileIndex, qint8(-1));
    QVERIFY(loaded.ownProtocol);
    // Small parts are compared before the whole, so a failure names the part that differs. The
    // last comparison then covers the remaining fields, the path and the two derived flags.
    QCOMPARE(loaded.commonData.name, saved.commonData.name);
    QCOMPARE(loaded.commonData.userText, saved.commonData.userText);
    QCOMPARE(loaded.commonData, saved.commonData);
    QCOMPARE(loaded.resultData, saved.resultData);
    QCOMPARE(loaded.trafficLightData, saved.trafficLightData);
    QVERIFY(loaded == AsLoaded(saved, path));
}

void TestProtocolFile::ownDocumentShape()
{
    QDomDocument document;
    const QDomElement protocol =
        DocumentElementOf(Protocol(2, true).WriteProtocolXml(nullptr), document);
    QCOMPARE(protocol.tagName(), QStringLiteral("Protocol"));
    QVERIFY(!protocol.hasAttributes());
    QStringList names;
    for (QDomElement e = protocol.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    // Names and order belong to the file format and are compared exactly. That includes
    // traficLightData with one f, while the document of a built-in based profile uses
    // trafficLightData.
    const QStringList expected = {
        "CommonData",    "ConnectionData", "FontData",     "ResultData", "BidirectionalData",
        "minWeight",     "maxWeight",      "instability",  "error",      "negative",
        "fault",         "notready",       "commError",    "zero",       "minWeightSpec",
        "maxWeightSpec", "errorSpec",      "notreadySpec", "faultSpec",  "traficLightData"};
    QCOMPARE(names, expected);
    // The kind of element already tells whether a profile has a built-in base, so the index is not
    // written a second time.
    QVERIFY(!protocol.firstChildElement("CommonData").hasAttribute("profileIndex"));
}

void TestProtocolFile::documentKindFollowsProfileIndex_data()
{
    QTest::addColumn<int>("profileIndex");
    QTest::addColumn<QString>("element");

    QTest::newRow("built-in row 4 writes a Profile document") << 4 << "Profile";
    QTest::newRow("no built-in writes a Protocol document") << -1 << "Protocol";
}

void TestProtocolFile::documentKindFollowsProfileIndex()
{
    QFETCH(int, profileIndex);
    QFETCH(QString, element);

    // The record is an ordinary new one with no built-in loaded into it. The index alone decides
    // which document Save writes.
    Protocol protocol(0, false);
    protocol.commonData.profileIndex = qint8(profileIndex);
    const QString path = Path("kind.zepdx3");
    QVERIFY(protocol.Save(path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QCOMPARE(DocumentOf(file.readAll(), document).firstChildElement().tagName(), element);
}

void TestProtocolFile::basedSavesOnManyThreadsAtOnce()
{
    // Loads and saves run on the pool: the bases are read on first use from whichever thread
    // comes first, and every save compares against them.
    const int rows = PredefinedProfiles::Instance().size();
    // Atomic because the four threads add to it at the same time. The threads count their
    // failures, since a QVERIFY inside the lambda would leave only the lambda and not the test.
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([rows, t, &wrong] {
            for (int i = 0; i < rows; ++i) {
                // Each thread starts 13 rows further on and wraps round, so the threads meet the
                // bases in different orders and still visit each row once.
                const int row = (i + t * 13) % rows;
                Protocol based(-1, false);
                based.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr);
                // Threads 1 and 3 change one reaction and so need a fifth child element, while 0
                // and 2 expect the basic four. Adding 1 to 255 wraps to 0 in a byte, which still
                // counts as a change.
                if (t % 2)
                    based.commError.Timeout = quint8(based.commError.Timeout + 1);
                QDomDocument document;
                const QByteArray text = based.WriteProfileXml(nullptr);
                const QDomElement profile = DocumentElementOf(text, document);
                if (profile.childNodes().count() != 4 + t % 2)
                    ++wrong;
            }
        }));
        threads.back()->start();
    }
    // The threads use the counter of this function by reference, so they have to end before it is
    // read and before the function returns.
    for (const auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(wrong.load(), 0);
}

void TestProtocolFile::builtInBasedRoundTrip()
{
    // A few rows from the start, the middle and the end of the list. The file stores the name of
    // the built-in and not its row, so getting the same index back also tests the search by name.
    for (int row : {0, 8, 28, PredefinedProfiles::Instance().size() - 1}) {
        Protocol builtIn(-1, false);
        QVERIFY(builtIn.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
        const QString path = Path(QStringLiteral("based%1.zepdx3").arg(row));
        QVERIFY(builtIn.Save(path, nullptr));

        Protocol loaded(-1, false);
        QVERIFY(loaded.Load(path, nullptr));
        QVERIFY(!loaded.ownProtocol);
        QCOMPARE(int(loaded.commonData.profileIndex), row);
        // Loading such a file also loads its base. The path must still be the saved file's, or a
        // later save would aim at the built-in resource.
        QCOMPARE(loaded.filePath, path);
        QVERIFY2(loaded == AsLoaded(builtIn, path), qPrintable(QString::number(row)));
    }
}

// Changes what the document of a built-in based profile can hold, all in one record, and expects
// each value back in place of the base's. The five texts are the ones that CustomTexts has
// elements for.
void TestProtocolFile::builtInBasedKeepsOverrides()
{
    const int row = 36;
    Protocol edited(-1, false);
    QVERIFY(edited.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
    CommonData &c = edited.commonData;
    c.name = QStringLiteral("Weighbridge 2");
    c.brightness = 7;
    c.brightnessProfile = 3;
    c.brightnessAuto = !c.brightnessAuto;
    c.userText = QString::fromUtf8("Dzień dobry");
    c.userTextFont = 0;
    c.userTextSpeed = 19;
    edited.connectionData = {9, 0, 2, 4321, 1};
    edited.fontData.type = 3;
    edited.fontData.scrollSpeed = 4;
    edited.fontData.charGap = 2;
    edited.trafficLightData.Timeout = 8;
    edited.trafficLightData.DryContactReaction = 1;
    edited.trafficLightData.TimeoutCharacterDisplayed1 = 0x41;
    edited.trafficLightData.TimeoutCharacterDisplayed2 = 0x42;
    edited.resultData.units = 4;
    // Both flags are turned round and not set, so they differ from the base whatever it holds.
    edited.resultData.showAllCharacters = !edited.resultData.showAllCharacters;
    edited.resultData.showLeadingZeroes = !edited.resultData.showLeadingZeroes;
    edited.minWeight.Text = StatusText::fromText("Low");
    edited.maxWeight.Text = StatusText::fromText("High");
    edited.error.Text = StatusText::fromText("Err 1");
    edited.fault.Text = StatusText::fromText("Broken!");
    edited.notready.Text = StatusText::fromText("Wait");

    const QString path = Path("edited.zepdx3");
    QVERIFY(edited.Save(path, nullptr));
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(path, nullptr));
    // AsLoaded is needed for more than the path here: the edited record still has the flags
    // derived from the base's font type and units, while the load derives them from the edited
    // ones.
    QVERIFY(loaded == AsLoaded(edited, path));
}

// Each row writes a small Profile document by hand and names one value to look at. Together they
// fix what a missing part means: left-out attributes and ConnectionData give zero, while left-out
// texts, reactions and terminal address keep the base's values.
void TestProtocolFile::profileAttributesRules_data()
{
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("expected");

    // The base is the one attribute that can't be left out, so each row begins with it.
    const QString base = QStringLiteral("profileName=\"Radwag\" ");
    QTest::newRow("missing brightness gives 0, not the base's") << base << ""
                                                                << "brightness" << 0;
    // The two flags follow different rules. brightnessAuto is true for 1, so 2 gives false, while
    // showAllCharacters takes 2 as true.
    QTest::newRow("brightnessAuto 2 is false") << base + "brightnessAuto=\"2\""
                                               << ""
                                               << "brightnessAuto" << 0;
    QTest::newRow("brightnessAuto 1 is true") << base + "brightnessAuto=\"1\""
                                              << ""
                                              << "brightnessAuto" << 1;
    QTest::newRow("showAllCharacters 2 is true") << base + "showAllCharacters=\"2\""
                                                 << ""
                                                 << "showAllCharacters" << 1;
    // A number too large for a byte is cut and not refused: 300 - 256 = 44.
    QTest::newRow("byte 300 keeps the low bits") << base + "units=\"300\""
                                                 << ""
                                                 << "units" << 44;
    QTest::newRow("missing CustomTexts keeps the base's texts") << base << ""
                                                                << "error text is base's" << 1;
    QTest::newRow("CustomTexts override the text")
        << base
        << "<CustomTexts><error><Text><Char index=\"0\" value=\"88\"/></Text></error>"
           "</CustomTexts>"
        << "error text 0" << 88;
    QTest::newRow("lights are on whatever the base") << base << ""
                                                     << "trafficLights" << 1;
    QTest::newRow("missing ConnectionData zeroes the link") << base << ""
                                                            << "baudrate" << 0;
    QTest::newRow("loaded profile is based on a built-in") << base << ""
                                                           << "ownProtocol" << 0;
    QTest::newRow("missing commError keeps the base's reaction") << base << ""
                                                                 << "commError is base's" << 1;
    QTest::newRow("commError child sets the reaction")
        << base << "<commError Type=\"1\" Timeout=\"7\"/>"
        << "commError Timeout" << 7;
    QTest::newRow("commError child without Type gives 0") << base << "<commError Timeout=\"7\"/>"
                                                          << "commError Type" << 0;
    QTest::newRow("missing zero keeps the base's reaction") << base << ""
                                                            << "zero is base's" << 1;
    QTest::newRow("zero child sets its text")
        << base << "<zero Type=\"2\"><Text><Char index=\"0\" value=\"90\"/></Text></zero>"
        << "zero text 0" << 90;
    QTest::newRow("missing CommonData keeps all zeroes off") << base << ""
                                                             << "zeroKeepZeros" << 0;
    QTest::newRow("CommonData child sets all zeroes") << base << "<CommonData zeroKeepZeros=\"1\"/>"
                                                      << "zeroKeepZeros" << 1;
    // The brightness stands in both places, 4 as an attribute of Profile and 9 in the child. The 4
    // has to win, because the child is read for a few fields only.
    QTest::newRow("CommonData child sets nothing else")
        << base + "brightness=\"4\""
        << "<CommonData zeroKeepZeros=\"1\" brightness=\"9\"/>"
        << "brightness" << 4;
    QTest::newRow("missing BidirectionalData keeps the base's address")
        << base << ""
        << "terminal address is base's" << 1;
    QTest::newRow("BidirectionalData child sets the address")
        << base
        << "<BidirectionalData><TerminalIp><IpByte index=\"0\" Byte=\"10\"/></TerminalIp>"
           "</BidirectionalData>"
        << "terminal address 0" << 10;
    QTest::newRow("BidirectionalData child sets nothing but the address")
        << base << "<BidirectionalData type=\"3\"/>"
        << "bidirectional type is base's" << 1;
}

void TestProtocolFile::profileAttributesRules()
{
    QFETCH(QString, attributes);
    QFETCH(QString, children);
    QFETCH(QString, probe);
    QFETCH(int, expected);

    const int row = PredefinedProfiles::IndexOf("Radwag");
    // Loaded separately, so the rows that expect the base's value compare with the built-in itself
    // and not with numbers copied into the test.
    Protocol base(-1, false);
    QVERIFY(base.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
    QVERIFY(WriteFile("rules.zepdx3", Container(ProfileDocument(attributes, children))));
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(Path("rules.zepdx3"), nullptr));
    QCOMPARE(int(loaded.commonData.profileIndex), row);

    // The whole map is built for each row and the probe picks one entry. Flags and comparisons
    // become 0 or 1, so one integer column can serve all the rows.
    const QMap<QString, int> values = {
        {"brightness", loaded.commonData.brightness},
        {"brightnessAuto", loaded.commonData.brightnessAuto},
        {"showAllCharacters", loaded.resultData.showAllCharacters},
        {"units", loaded.resultData.units},
        {"error text is base's", loaded.error.Text == base.error.Text},
        {"error text 0", loaded.error.Text.at(0)},
        {"trafficLights", loaded.commonData.trafficLights},
        {"baudrate", loaded.connectionData.baudrate},
        {"ownProtocol", loaded.ownProtocol},
        {"commError is base's", loaded.commError == base.commError},
        {"commError Type", loaded.commError.Type},
        {"commError Timeout", loaded.commError.Timeout},
        {"zero is base's", loaded.zero == base.zero},
        {"zero text 0", loaded.zero.Text.at(0)},
        {"zeroKeepZeros", loaded.commonData.zeroKeepZeros},
        {"terminal address is base's",
         loaded.bidirectionalData.TerminalIp == base.bidirectionalData.TerminalIp},
        {"terminal address 0", loaded.bidirectionalData.TerminalIp[0]},
        {"bidirectional type is base's",
         loaded.bidirectionalData.type == base.bidirectionalData.type},
    };
    // QMap::value gives 0 for an unknown key, so a misspelled probe would pass in each row that
    // expects 0. This check stops that.
    QVERIFY2(values.contains(probe), qPrintable(probe));
    QCOMPARE(values.value(probe), expected);
}

void TestProtocolFile::profileDocumentShape()
{
    // Only the index is set and no built-in is loaded. The document still takes the name of its
    // base from the list of built-ins.
    Protocol protocol(-1, false);
    protocol.commonData.profileIndex = 0;
    QDomDocument document;
    const QDomElement profile = DocumentElementOf(protocol.WriteProfileXml(nullptr), document);
    QCOMPARE(profile.tagName(), QStringLiteral("Profile"));
    QCOMPARE(profile.attribute("profileName"), PredefinedProfiles::At(0).first);
    QStringList names;
    for (QDomElement e = profile.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    // These four children are written even if nothing was changed. A left-out ConnectionData would
    // be read as zeros and not as the base's link.
    QCOMPARE(names, QStringList({"ConnectionData", "FontData", "trafficLightData", "CustomTexts"}));
    QStringList texts;
    const QDomElement custom = profile.firstChildElement("CustomTexts");
    for (QDomElement e = custom.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        texts << e.tagName();
    QCOMPARE(texts, QStringList({"minWeight", "maxWeight", "error", "fault", "notready"}));

    // Rows count from 0, so the size of the list is the first index without a built-in. No base
    // can be named for it, and the empty text is what makes Save fail.
    protocol.commonData.profileIndex = qint8(PredefinedProfiles::Instance().size());
    QVERIFY(protocol.WriteProfileXml(nullptr).isEmpty());
}

// The first column is a keyword that the test turns into an edit, the second lists the elements
// expected after the basic four. Their order is fixed by the writer and not by the order of the
// edits.
void TestProtocolFile::furtherChildOnlyForAChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("further");

    QTest::newRow("unchanged: the four children alone") << "" << QStringList();
    QTest::newRow("lost-connection reaction") << "commError" << QStringList{"commError"};
    QTest::newRow("zero-result reaction") << "zero" << QStringList{"zero"};
    QTest::newRow("all zeroes of a zero result") << "keep zeros" << QStringList{"CommonData"};
    QTest::newRow("terminal address") << "address" << QStringList{"BidirectionalData"};
    // Loading a profile of this kind turns the lights on by itself, so a device type chosen
    // without lights has to be stored, or it would come back with them.
    QTest::newRow("device type chosen, without traffic lights")
        << "device" << QStringList{"CommonData"};
    QTest::newRow("device type chosen, with traffic lights")
        << "device with lights" << QStringList{"CommonData"};
    QTest::newRow("all of them") << "all"
                                 << QStringList{"commError", "zero", "CommonData",
                                                "BidirectionalData"};
    QTest::newRow("changed and changed back") << "back" << QStringList();
}

void TestProtocolFile::furtherChildOnlyForAChange()
{
    QFETCH(QString, change);
    QFETCH(QStringList, further);

    const int row = PredefinedProfiles::IndexOf("Radwag");
    Protocol edited(-1, false);
    QVERIFY(edited.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
    // Copied before any edit, so that the row that changes back can restore the original value.
    const Protocol base = edited;
    const bool all = change == QLatin1String("all");
    if (all || change == QLatin1String("commError"))
        edited.commError.Timeout = quint8(edited.commError.Timeout + 1);
    if (all || change == QLatin1String("zero"))
        edited.zero.Text = StatusText::fromText("Zero");
    if (all || change == QLatin1String("keep zeros"))
        edited.commonData.zeroKeepZeros = !edited.commonData.zeroKeepZeros;
    if (all || change == QLatin1String("address"))
        edited.bidirectionalData.TerminalIp = {{10, 20, 30, 40}};
    // Either device row sets the type, and the end of the keyword decides about the lights. The
    // keyword for all edits leaves the device alone and gets its CommonData from the flag for
    // zeros.
    if (change.startsWith(QLatin1String("device"))) {
        edited.commonData.deviceType = 1;
        edited.commonData.trafficLights = change.endsWith(QLatin1String("lights"));
    }
    // What counts is the difference from the base at the time of saving. A writer that merely
    // noted that a field was once assigned would add an element here.
    if (change == QLatin1String("back")) {
        edited.zero.Type = 3;
        edited.zero.Type = base.zero.Type;
    }

    QDomDocument document;
    const QDomElement profile = DocumentElementOf(edited.WriteProfileXml(nullptr), document);
    QStringList names;
    for (QDomElement e = profile.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    QCOMPARE(names, QStringList({"ConnectionData", "FontData", "trafficLightData", "CustomTexts"})
                        + further);

    // Counting elements isn't enough, since one could be present with the wrong content. The same
    // record therefore goes through a file as well.
    const QString path = Path("further.zepdx3");
    QVERIFY(edited.Save(path, nullptr));
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(path, nullptr));
    QVERIFY(loaded == AsLoaded(edited, path));
}

void TestProtocolFile::unchangedBuiltInsWriteNoFurtherChild()
{
    // Goes through the entire list, as a single built-in that didn't compare equal to its own base
    // would make its files store needless overrides. The message gives the row.
    for (int row = 0; row < PredefinedProfiles::Instance().size(); ++row) {
        Protocol builtIn(-1, false);
        QVERIFY(builtIn.LoadPredefined(PredefinedProfiles::At(row).second, row, nullptr));
        QDomDocument document;
        const QDomElement profile = DocumentElementOf(builtIn.WriteProfileXml(nullptr), document);
        QVERIFY2(profile.childNodes().count() == 4, qPrintable(QString::number(row)));
    }
}

void TestProtocolFile::unknownBaseIsRefused()
{
    // The container and the XML are well formed, so the unknown name is the only reason to refuse.
    // The apostrophe is legal inside double quotes.
    QVERIFY(WriteFile("unknown.zepdx3",
                      Container(ProfileDocument("profileName=\"Nobody's indicator\" name=\"x\""))));
    Protocol loaded(-1, false);
    QVERIFY(!loaded.Load(Path("unknown.zepdx3"), nullptr));
}

void TestProtocolFile::loadPredefinedOfMissingPath()
{
    Protocol protocol(-1, false);
    // The index and the kind of profile are set even though the load fails. Callers have to go by
    // the return value, as these fields look the same after success.
    QVERIFY(!protocol.LoadPredefined(":/protocols/resources/protocols/none.dx2", 5, nullptr));
    QVERIFY(!protocol.ownProtocol);
    QCOMPARE(protocol.commonData.profileIndex, qint8(5));
}

void TestProtocolFile::progressOfOwnSaveAndLoad()
{
    // The second block loads what the first one saved, so their order matters. Each has an emitter
    // of its own, because the progress adds up inside it and would go on from 1.0.
    const QString path = Path("progress.zepdx3");
    {
        ProgressEmiter progress;
        QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
        QVERIFY(VariedProtocol(0, false, 1).Save(path, &progress));
        // Fifteen steps reach 0.75 and the last report jumps to 1.0, which makes 16 signals.
        // Loading takes twelve steps to 0.6 and then 1.0, so 13.
        const QList<double> expected = Steps(15, 0.05) << 1.0;
        QVERIFY2(SameReports(Reports(spy), expected), qPrintable(Describe(Reports(spy))));
        QCOMPARE(progress.progress(), 1.0);
    }
    {
        ProgressEmiter progress;
        QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
        Protocol loaded(-1, false);
        QVERIFY(loaded.Load(path, &progress));
        const QList<double> expected = Steps(12, 0.05) << 1.0;
        QVERIFY2(SameReports(Reports(spy), expected), qPrintable(Describe(Reports(spy))));
    }
}

void TestProtocolFile::progressOfBuiltInBasedSaveAndLoad()
{
    Protocol based(-1, false);
    QVERIFY(based.LoadPredefined(PredefinedProfiles::At(3).second, 3, nullptr));
    const QString path = Path("progress-based.zepdx3");
    {
        ProgressEmiter progress;
        QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
        QVERIFY(based.Save(path, &progress));
        // Seven steps to 0.7 and the final 1.0, so 8 reports in all.
        const QList<double> expected = Steps(7, 0.1) << 1.0;
        QVERIFY2(SameReports(Reports(spy), expected), qPrintable(Describe(Reports(spy))));
    }
    {
        ProgressEmiter progress;
        QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
        Protocol loaded(-1, false);
        QVERIFY(loaded.Load(path, &progress));
        // The outer header, then the base's own load ending at 1.0, then the end.
        QList<double> expected = {0.05, 0.1};
        // Gives 0.2 to 0.8, continuing from the header's 0.1 without starting again. With the two
        // values of 1.0 that makes 11 reports, so a listener must accept the end value twice.
        for (int i = 1; i <= 7; ++i)
            expected << 0.1 + 0.1 * i;
        expected << 1.0 << 1.0;
        QVERIFY2(SameReports(Reports(spy), expected), qPrintable(Describe(Reports(spy))));
    }
}

// A null emitter is passed down through nested calls as well, since loading a based profile also
// loads its built-in. Each of them must do without reports.
void TestProtocolFile::nullProgressIsAllowed()
{
    Protocol based(-1, false);
    QVERIFY(based.LoadPredefined(PredefinedProfiles::At(1).second, 1, nullptr));
    QVERIFY(based.Save(Path("quiet.zepdx3"), nullptr));
    Protocol loaded(-1, false);
    QVERIFY(loaded.Load(Path("quiet.zepdx3"), nullptr));
}

// The number of reports shows how far a load got before it refused. No report means that the file
// was turned down at once, two without a path that the header was not accepted, and two with a
// path that the document inside failed.
void TestProtocolFile::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reports");
    QTest::addColumn<bool>("setsPath");

    const QByteArray good = Protocol(0, false).WriteProtocolXml(nullptr);
    const QByteArray container = Container(good);

    QTest::newRow("empty file") << QByteArray() << 0 << false;
    QTest::newRow("24 bytes") << container.left(24) << 0 << false;
    QTest::newRow("25 bytes, container with N = 0") << Container(QByteArray()) << 2 << true;
    // The file has 21 + 300 = 321 bytes and its size field, at offset 13, says 322. With this
    // magic that is refused before any report.
    QByteArray pastLength = Header("ZEPT-DX-W", 0x20004, 0) + QByteArray(300, '\0');
    qToLittleEndian<quint32>(quint32(pastLength.size() + 1), pastLength.data() + 13);
    QTest::newRow("size field one past the length") << pastLength << 0 << false;
    QTest::newRow("foreign magic") << QByteArray("ZEPT-DX-9") + container.mid(9) << 2 << false;
    QTest::newRow("lower-case magic") << QByteArray("zept-dx-3") + container.mid(9) << 2 << false;
    QTest::newRow("garbage document")
        << Container(QByteArray("\x01\xff garbage <<<>>> &&&")) << 2 << true;
    QTest::newRow("unscrambled document")
        << Header("ZEPT-DX-3", 300, good.size() + 4) + UInt32ToBytes(good.size()) + good << 2
        << true;
    QTest::newRow("document without Protocol or Profile")
        << Container("<?xml version=\"1.0\"?><ZEPDalmix><Other/></ZEPDalmix>") << 2 << true;
    // A parser that calls itself for each level would need 100000 stack frames here. The next row
    // hides the same depth behind a proper start and leaves the elements open.
    QTest::newRow("deeply nested document")
        << Container(QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000)) << 2
        << true;
    QTest::newRow("deeply nested inside a good document")
        << Container(QByteArray("<ZEPDalmix><Protocol>") + QByteArray("<a>").repeated(100000)) << 2
        << true;
    QTest::newRow("document type with entities")
        << Container("<!DOCTYPE r [<!ENTITY e \"x\">]><ZEPDalmix><Protocol/></ZEPDalmix>") << 2
        << true;
    // Added to the header's 25 in 32 bits, 0xFFFFFFF0 would wrap round to 9 and seem to fit the
    // file. The length has to be compared in a way that can't overflow.
    QTest::newRow("huge N") << Container(good, 0xFFFFFFF0u) << 2 << true;
    QTest::newRow("N one past the data") << Container(good, good.size() + 1) << 2 << true;
    QByteArray hugeConsistent = Container(good, 0xFFFFFFF0u);
    // Here the size field is N + 4 as in a good file, so comparing the two fields with each other
    // finds nothing wrong. Only the real length of the file shows the lie.
    qToLittleEndian<quint32>(0xFFFFFFF4u, hugeConsistent.data() + 13);
    QTest::newRow("huge N with its size field") << hugeConsistent << 2 << true;
    // Ten bytes are missing at the end while N still counts them.
    QTest::newRow("truncated document") << container.left(container.size() - 10) << 2 << true;
    const QByteArray truncatedP = Header("ZEPT-DX-P", 0x20004, 30) + QByteArray(10, 'x');
    QTest::newRow("based-on file with no known base") << truncatedP << 2 << false;
}

void TestProtocolFile::hostileFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reports);
    QFETCH(bool, setsPath);

    QVERIFY(WriteFile("hostile.zepdx3", bytes));
    ProgressEmiter progress;
    QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
    Protocol loaded(-1, false);
    QVERIFY(!loaded.Load(Path("hostile.zepdx3"), &progress));
    // The exact number matters, as a further report would mean that a refused file was read beyond
    // the point where it should have stopped.
    QCOMPARE(spy.count(), reports);
    QCOMPARE(loaded.filePath.isEmpty(), !setsPath);
    // Nothing of a refused file reaches the record but the path, the kind of
    // profile that its magic names and the two flags that every load derives.
    Protocol untouched(-1, false);
    untouched.ownProtocol = loaded.ownProtocol;
    untouched.filePath = loaded.filePath;
    untouched.fontFromFrame = loaded.fontFromFrame;
    untouched.unitsFromFrame = loaded.unitsFromFrame;
    QVERIFY(loaded == untouched);
}

void TestProtocolFile::oversizedFileIsRefused()
{
    QByteArray bytes = Container(Protocol(0, false).WriteProtocolXml(nullptr));
    // The front part is a good container and spaces follow it, so the size is the only thing that
    // differs from a loadable file. The limit must therefore lie below this total.
    bytes.append(QByteArray(9 * 1024 * 1024, ' '));
    QVERIFY(WriteFile("oversized.zepdx3", bytes));
    ProgressEmiter progress;
    QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
    Protocol loaded(-1, false);
    QVERIFY(!loaded.Load(Path("oversized.zepdx3"), &progress));
    QCOMPARE(spy.count(), 0);
}

void TestProtocolFile::unreadablePathsAreRefused()
{
    // A missing file, a folder and an empty path fail for different reasons, but the caller sees
    // the same result for each.
    QStringList paths = {Path("does-not-exist.zepdx3"), m_dir.path(), QString()};
#ifdef Q_OS_UNIX
    paths << QStringLiteral("/dev/zero"); // endless: only the size cap ends the read
#endif
    for (const QString &path : paths) {
        ProgressEmiter progress;
        QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
        Protocol loaded(-1, false);
        QVERIFY2(!loaded.Load(path, &progress), qPrintable(path));
        QCOMPARE(spy.count(), 0);
        // Compared with a new record as a whole, path included. A file that can't be read leaves
        // no trace, whereas one with a bad document still sets the path.
        QVERIFY(loaded == Protocol(-1, false));
    }
}

void TestProtocolFile::nestingAtTheLimitLoadsOnASmallStack()
{
    // Loads run on pool threads; the deepest document the guard lets through must
    // parse on a stack far smaller than a pool thread's.
    const int depth = XmlGuard::MaxDepth - 2;
    // The elements are unknown and carry no data, and the load still has to succeed. A Protocol
    // element without its usual children is thus accepted.
    const QByteArray document = "<ZEPDalmix><Protocol>" + QByteArray("<a>").repeated(depth)
                                + QByteArray("</a>").repeated(depth) + "</Protocol></ZEPDalmix>";
    QVERIFY(WriteFile("deep.zepdx3", Container(document)));
    bool result = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        Protocol loaded(-1, false);
        result = loaded.Load(Path("deep.zepdx3"), nullptr);
    }));
    // Has to come before start, since the stack of a running thread can't be changed. The plain
    // bool needs no lock, as it is read after wait has returned.
    thread->setStackSize(256 * 1024);
    thread->start();
    QVERIFY(thread->wait(60000));
    QVERIFY(result);
}

// XML 1.0 has no way to write U+0000, most control characters or the non-characters U+FFFE and
// U+FFFF, not even as references. The rows fix which of them come back all the same and which are
// dropped.
void TestProtocolFile::unreadableTextCharactersSurviveSave_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString nul(QChar(0x0000));
    const QString nonCharacters = QString(QChar(0xFFFE)) + QChar(0xFFFF);
    QTest::newRow("U+0000 inside the text is kept in place")
        << QStringLiteral("Wel") + nul + QStringLiteral("come")
        << QStringLiteral("Wel") + nul + QStringLiteral("come");
    QTest::newRow("U+0000 at both ends and in a run is kept")
        << nul + QStringLiteral("a") + nul + nul + QStringLiteral("b") + nul
        << nul + QStringLiteral("a") + nul + nul + QStringLiteral("b") + nul;
    QTest::newRow("text of U+0000 alone is kept") << nul + nul << nul + nul;
    QTest::newRow("non-characters are dropped")
        << QStringLiteral("a") + nonCharacters + QStringLiteral("b") << QStringLiteral("ab");
    // U+0000 is at index 5 of the input and at index 1 of the result. Its place has to be counted
    // in the text that remains, or it would come back in the wrong spot.
    QTest::newRow("U+0000 keeps its place when non-characters before it are dropped")
        << nonCharacters + QStringLiteral("a") + nonCharacters + nul + QStringLiteral("b")
        << QStringLiteral("a") + nul + QStringLiteral("b");
    QString controls;
    // Covers U+0001 to U+001F. Tab and line breaks are among them, and an XML parser turns those
    // into spaces when they stand bare in an attribute.
    for (ushort c = 1; c < 0x20; ++c)
        controls.append(QChar(c));
    QTest::newRow("control characters are kept") << controls << controls;
    const QString special = QString(QChar(0x0081)) + QChar(0x008C) + QChar(0x00A0);
    QTest::newRow("display symbols are kept") << special << special;
}

void TestProtocolFile::unreadableTextCharactersSurviveSave()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Runs through both kinds of document, a Protocol for -1 and a Profile based on row 2, since
    // each stores the name and the text in its own way.
    for (const int profileIndex : {-1, 2}) {
        Protocol saved(0, false);
        // The built-in is loaded before the texts are set, because loading would overwrite them.
        if (profileIndex >= 0)
            QVERIFY(saved.LoadPredefined(PredefinedProfiles::At(profileIndex).second, profileIndex,
                                         nullptr));
        saved.commonData.userText = text;
        saved.commonData.name = text;
        const QString path = Path("text.zepdx3");
        QVERIFY(saved.Save(path, nullptr));
        Protocol loaded(-1, false);
        QVERIFY(loaded.Load(path, nullptr));
        QCOMPARE(loaded.commonData.userText, expected);
        QCOMPARE(loaded.commonData.name, expected);
        QCOMPARE(loaded.commonData.length, saved.commonData.length);
    }
}

void TestProtocolFile::failedSaveLeavesOldFile()
{
    const QString path = Path("kept.zepdx3");
    QVERIFY(Protocol(0, false).Save(path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed before the saves and opened again after them. A handle kept open could go on showing
    // the old file even if another one had taken over its path.
    file.close();

    Protocol unsavable(0, false);
    unsavable.commonData.profileIndex = 100; // no such built-in: empty document
    ProgressEmiter progress;
    QSignalSpy spy(&progress, &ProgressEmiter::ProgressUpdate);
    QVERIFY(!unsavable.Save(path, &progress));
    QVERIFY(!Protocol(0, false).Save(m_dir.path(), nullptr)); // a folder cannot be replaced
    // Save doesn't create missing folders; the caller has to make sure they exist.
    QVERIFY(!Protocol(0, false).Save(Path("missing/folder/x.zepdx3"), nullptr));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // A failed save may report some progress, but 1.0 is kept for a save that succeeded.
    QVERIFY(spy.isEmpty() || spy.last().at(0).toDouble() < 1.0);

    // Shows that the check above can fail at all: a save that works does change the content at
    // this path.
    QVERIFY(VariedProtocol(1, false, 3).Save(path, nullptr));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != before);
    // A save that goes through must leave just the profile, with no helper file whose name starts
    // the same way.
    const QStringList left = QDir(m_dir.path()).entryList({"kept*"}, QDir::Files);
    QCOMPARE(left, QStringList({"kept.zepdx3"}));
}

void TestProtocolFile::saveKeepsLinkAndPermissions()
{
#ifdef Q_OS_UNIX
    // A replaced profile keeps who may read it.
    const QString shared = Path("shared.zepdx3");
    QVERIFY(Protocol(0, false).Save(shared, nullptr));
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(shared, readable));
    // Read back and not compared with the value set above, because Qt also reports flags for the
    // current user, which that value doesn't contain.
    const QFile::Permissions before = QFile::permissions(shared);
    QVERIFY(VariedProtocol(1, false, 3).Save(shared, nullptr));
    QCOMPARE(QFile::permissions(shared), before);

    // A new profile gets what any new file gets.
    QFile plain(Path("plain.bin"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(Protocol(0, false).Save(Path("new.zepdx3"), nullptr));
    // Compared with a file created in the same folder and not with a fixed mode, since the rights
    // of a new file depend on the umask of the process.
    QCOMPARE(QFile::permissions(Path("new.zepdx3")), plain.permissions());

    // Saving through a link replaces what it points to; the link stays.
    const QString target = Path("target.zepdx3");
    const QString link = Path("link.zepdx3");
    QVERIFY(Protocol(0, false).Save(target, nullptr));
    QVERIFY(QFile::link(target, link));
    QVERIFY(VariedProtocol(1, false, 5).Save(link, nullptr));
    QVERIFY(QFileInfo(link).isSymLink());
    Protocol loaded(DeviceType::Unset, false);
    // Loads the target directly, so the new content must have arrived there. Class 1 tells it
    // apart from the class 0 profile written first.
    QVERIFY(loaded.Load(target, nullptr));
    QCOMPARE(loaded.commonData.deviceType, 1);
#else
    QSKIP("Permissions and links of POSIX");
#endif
}

// The limits stop the write at different points: before the first byte, after a page, one byte
// short of the end, and five bytes into the document behind its 25-byte header. The -1 in the
// limit column is replaced in the test, as the full size isn't known here.
void TestProtocolFile::saveOnAFullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("profileIndex");
    QTest::newRow("no byte fits") << qint64(0) << -1;
    QTest::newRow("one page fits") << qint64(4096) << -1;
    QTest::newRow("all but the last byte fit") << qint64(-1) << -1;
    QTest::newRow("built-in based, header fits") << qint64(30) << 3;
}

void TestProtocolFile::saveOnAFullDiskKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(qint64, limit);
    QFETCH(int, profileIndex);
    // The old profile is larger than what the disk has room for.
    const QString path = Path("full.zepdx3");
    QVERIFY(VariedProtocol(0, true, 5).Save(path, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    Protocol changed = VariedProtocol(1, false, 9);
    if (profileIndex >= 0)
        QVERIFY(changed.LoadPredefined(PredefinedProfiles::At(profileIndex).second, profileIndex,
                                       nullptr));
    // Saves once without a limit to learn the size in bytes. The name doesn't begin like the
    // profile's and the file is removed, so it can't appear in the listing further down.
    const QString other = Path("size-probe.zepdx3");
    QVERIFY(changed.Save(other, nullptr));
    const qint64 needed = QFileInfo(other).size();
    QVERIFY(QFile::remove(other));
    if (limit < 0)
        limit = needed - 1;
    // Guards the test itself: if documents became smaller than the fixed limits, the save would
    // succeed and the row would prove nothing.
    QVERIFY(limit < needed);

    // Refused, with the reason in the debug output.
    QCOMPARE(RunWithFileSizeLimit(limit,
                                  [&] {
                                      const WarningCapture warnings;
                                      return !changed.Save(path, nullptr)
                                             && warnings.Contains(QRegularExpression(QStringLiteral(
                                                 "^Cannot save profile .*full.zepdx3 : .+")));
                                  }),
             1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // No temporary file is left behind.
    QCOMPARE(QDir(m_dir.path()).entryList({"full*"}, QDir::Files | QDir::Hidden),
             QStringList({"full.zepdx3"}));
    // With room again the same save goes through.
    QVERIFY(changed.Save(path, nullptr));
#else
    QSKIP("needs a process file-size limit");
#endif
}

// Opening a pipe for reading normally waits until someone opens it for writing. The load runs on
// its own thread, so that waiting would show up as a failed check and not as a test run that
// hangs.
void TestProtocolFile::namedPipeIsRefusedWithoutBlocking()
{
#ifdef Q_OS_UNIX
    const QString path = Path("pipe.zepdx3");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // -2 stands for not finished yet, which keeps it apart from 0 for refused and 1 for loaded.
    std::atomic<int> result{-2};
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        ProgressEmiter progress;
        Protocol loaded(-1, false);
        result = loaded.Load(path, &progress) ? 1 : 0;
    }));
    thread->start();
    // Runs on each way out, including the early return of a failed check. It is declared after the
    // thread and so goes first, which gives the thread a chance to end before its QThread object
    // is destroyed.
    const auto release = qScopeGuard([&] {
        // A loader stuck in open() is let go by a writer that comes and goes.
        if (!thread->isFinished()) {
            // With O_NONBLOCK the open fails at once if nobody is reading, so this clean-up can't
            // get stuck itself.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        thread->wait(5000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 5000);
    QCOMPARE(result.load(), 0);
    // Refusing the pipe must not remove or replace it.
    QVERIFY(QFileInfo(path).exists());
#else
    QSKIP("needs a named pipe");
#endif
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestProtocolFile)
#include "tst_protocolfile.moc"
