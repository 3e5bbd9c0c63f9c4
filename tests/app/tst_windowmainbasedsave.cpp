#include <QtEndian>

#include "basededitfixture.h"

// Files of a profile based on a built-in one that older programs wrote read and write as they
// did. The edits that the pages offer are the tst_windowmainbasededit* tests'.
class TestWindowMainBasedSave : public QObject, private BasedSaveFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitBasedSave(); }
    void init() { OpenSettings()->clear(); }
    void olderFileReadsAsBefore();
    void unchangedProfileWritesTheOlderBytes();
    void legacyBasedFileKeepsItsReactions();
};

namespace {

using BasedEdit::Radwag;

// The file in tests/app/data, written by the program before the built-in-based document got
// its further children: "Radwag" with the changes of OlderFileChanges.
const QString OlderFile = QStringLiteral(DALMIX_TEST_DATA_DIR "/app/data/radwag-edited.zepdx3");

void OlderFileChanges(Protocol &profile)
{
    profile.commonData.name = QStringLiteral("Weighbridge 2");
    profile.commonData.userText = QStringLiteral("Witamy");
    profile.commonData.brightnessAuto = false;
    profile.commonData.brightness = 7;
    profile.connectionData.port = 4321;
    profile.resultData.units = 4;
    profile.error.Text = StatusText::fromText("Err 1");
}

} // namespace

void TestWindowMainBasedSave::olderFileReadsAsBefore()
{
    WindowMain window(TestStore());
    window.show();
    Open(window, OlderFile);
    // Asked for no device type: as a file without one always read.
    Protocol expected = BasedEdit::Base(Radwag);
    OlderFileChanges(expected);
    expected.filePath = OlderFile;
    expected.fontFromFrame = expected.fontData.type == FontData::FromFrame;
    expected.unitsFromFrame = expected.resultData.units == ResultData::UnitsFromFrame;
    const Protocol &loaded = Editor(window)->protocol;
    // What the older file does not hold is the base's, the reactions and the address too.
    QCOMPARE(loaded.commError, expected.commError);
    QCOMPARE(loaded.zero, expected.zero);
    QCOMPARE(loaded.bidirectionalData, expected.bidirectionalData);
    QVERIFY(loaded == expected);
}

void TestWindowMainBasedSave::unchangedProfileWritesTheOlderBytes()
{
    QFile older(OlderFile);
    QVERIFY(older.open(QIODevice::ReadOnly));
    const QByteArray bytes = older.readAll();
    const QString path = ProfilePath(QStringLiteral("unchanged.zepdx3"));
    QFile::remove(path);
    QVERIFY(QFile::copy(OlderFile, path));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

    WindowMain window(TestStore());
    window.show();
    Open(window, path);
    SaveByShortcut(window);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), bytes);
}

void TestWindowMainBasedSave::legacyBasedFileKeepsItsReactions()
{
    // A ".dx2" file based on "Radwag" with reactions of its own.
    QByteArray legacy(157, '\0');
    const auto put = [&legacy](int offset, const QByteArray &data) {
        legacy.replace(offset, data.size(), data);
    };
    const auto putU32 = [&legacy](int offset, quint32 value) {
        qToLittleEndian(value, legacy.data() + offset);
    };
    put(0, "ZEPT-DX-P");
    putU32(9, 0x20004);
    putU32(13, quint32(legacy.size()));
    putU32(17, 0x01010101);
    put(21, "Radwag");
    put(51, "Lorry scale");
    put(81, QByteArray::fromHex("0200"
                                "0c00")); // font, from the frame, speed, gap - 1
    put(85, "<MIN");
    put(93, ">MAX");
    put(101, "Error");
    put(125, QByteArray::fromHex("01") + "Lost");   // lost connection: off, its message
    put(134, QByteArray::fromHex("0204") + "Zero"); // zero result: message after 16 s
    put(144, QByteArray::fromHex("02"
                                 "0b01"
                                 "00000000")); // unit, ad speed - 1, bold, no text
    put(151, QByteArray::fromHex("0200"
                                 "0800"
                                 "3608")); // link: 9600, none, 8 bits, TCP, 2102
    const QString dx2 = ProfilePath(QStringLiteral("lorry.dx2"));
    QFile file(dx2);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(legacy), qint64(legacy.size()));
    file.close();

    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    Open(window, dx2);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TestStore().SetLastPath(folder.path());
    const Protocol opened = Editor(window)->protocol;
    QCOMPARE(int(opened.commError.Type), 1);
    QCOMPARE(int(opened.zero.Timeout), 4);
    SaveByShortcut(window, QStringLiteral("lorry"));

    Open(window, folder.filePath(QStringLiteral("lorry.zepdx3")));
    const Protocol loaded = Editor(window)->protocol;
    QCOMPARE(loaded.commError, opened.commError);
    QCOMPARE(loaded.zero, opened.zero);
    QCOMPARE(loaded.ToByteArray(), opened.ToByteArray());
}

QTEST_MAIN(TestWindowMainBasedSave)
#include "tst_windowmainbasedsave.moc"
