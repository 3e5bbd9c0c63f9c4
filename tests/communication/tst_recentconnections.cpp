#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QThread>

#include "communication/recentconnections.h"
#include "support/childprocess.h"
#include "support/filesizelimit.h"
#include "support/hostilelock.h"
#include "support/registry.h"
#include "support/warningcapture.h"

#include <future>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/inotify.h>
#endif

Q_DECLARE_METATYPE(ConnectionData)

namespace {

ConnectionData lan(int last, quint16 port = 2101, const QString &card = QString())
{
    ConnectionData connection;
    connection.address = QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
    connection.port = port;
    connection.card.ip = QHostAddress(card);
    connection.comBaudrate = ConnectionData::SendBaudrate;
    return connection;
}

ConnectionData serial(const QString &name, int baudrate)
{
    ConnectionData connection;
    connection.interface = ConnectionData::Serial;
    connection.comName = name;
    connection.comBaudrate = baudrate;
    return connection;
}

QString entries(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("<ConnectionData><Network address=\"127.0.1.%1\" port=\"2101\" "
                               "interface=\"0\"/></ConnectionData>")
                    .arg(i);
    return text;
}

QString document(const QString &list, const QString &encoding = QStringLiteral("utf-8"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<Dalmix3 version=\"1.00\">"
                          "<ConnectionList>")
               .arg(encoding)
           + list + QStringLiteral("</ConnectionList></Dalmix3>\n");
}

QStringList addresses(const QList<ConnectionData> &connections)
{
    QStringList texts;
    for (const ConnectionData &connection : connections)
        texts.append(connection.address.toString());
    return texts;
}

// The connections one instance of the program saves in the two-instance test.
constexpr int SavesPerInstance = 25;

ConnectionData instanceConnection(int instance, int i)
{
    ConnectionData connection;
    connection.address = QHostAddress(QStringLiteral("127.%1.0.%2").arg(instance).arg(i));
    return connection;
}

// The child's side: saves its connections as soon as the parent says "go".
int saveAsAnotherInstance(int instance)
{
    QFile in;
    QFile out;
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return 2;
    out.write("ready\n");
    out.flush();
    in.readLine();
    for (int i = 0; i < SavesPerInstance; ++i)
        SaveRecentConnection(instanceConnection(instance, i));
    return 0;
}

// The reader's side of the reading-instance test: reads the list again and again, as the
// send dialog of another instance does, until the stop file appears.
int readAsAnotherInstance(const QString &stop)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 2;
    LoadRecentConnections();
    out.write("ready\n");
    out.flush();
    while (!QFileInfo::exists(stop)) {
        LoadRecentConnections();
        QThread::msleep(2);
    }
    return 0;
}

enum Obstacle { FolderOfThatName, KeptFileOfAnotherUser };

} // namespace

Q_DECLARE_METATYPE(Obstacle)

class TestRecentConnections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void missingFileIsEmpty();
    void folderFollowsNames();
    void hostileFiles_data();
    void hostileFiles();
    void readableFiles_data();
    void readableFiles();
    void storedAddressText_data();
    void storedAddressText();
    void sameConnection_data();
    void sameConnection();
    void newestFirstWithoutDuplicates();
    void tenEntriesAtMost();
    void handWrittenLongListKeepsItsLength();
    void highPortIsStoredNegative();
    void fileLayout();
    void unwritableFileIsLeftAlone();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void pipeInPlaceOfFileDoesNotBlock();
    void hostileLockIsSetAside_data() { AddHostileLockRows(); }
    void hostileLockIsSetAside();
    void interfaceOtherThanLanOrSerialIsNeverReplaced();
    void unicodeFileKeepsItsEntries_data();
    void unicodeFileKeepsItsEntries();
    void twoInstancesKeepEachOthersEntries();
    void lockHeldElsewhereLeavesTheFile();
    void readerPastAHeldLockStillReads();
    void readerWaitsForASaveUnderWay();
    void readerInAnotherInstanceLosesNoSave();
    void refusedFileThatCannotBeKeptStays_data();
    void refusedFileThatCannotBeKeptStays();

private:
    void writeFile(const QByteArray &data);

    QTemporaryDir m_data;
};

void TestRecentConnections::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Off Windows the shared data folder lives below the per-user data location.
    qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
}

void TestRecentConnections::init()
{
    QDir(CommonAppDataPath()).removeRecursively();
}

void TestRecentConnections::writeFile(const QByteArray &data)
{
    QFile file(RecentConnectionsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
}

void TestRecentConnections::missingFileIsEmpty()
{
    QVERIFY(LoadRecentConnections().isEmpty());
}

void TestRecentConnections::folderFollowsNames()
{
#ifdef Q_OS_WIN
    const QString shared = CommonAppDataFolder();
    QVERIFY(!shared.isEmpty());
#else
    const QString shared = m_data.path();
#endif
    QCOMPARE(CommonAppDataPath(), shared + QStringLiteral("/TELVA/Dalmix 3"));
    QVERIFY(QFileInfo(CommonAppDataPath()).isDir());
    QCOMPARE(RecentConnectionsFilePath(),
             shared + QStringLiteral("/TELVA/Dalmix 3/recentConnections.xml"));
}

void TestRecentConnections::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray valid = document(entries(3)).toUtf8();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated in an element") << valid.left(valid.size() / 2);
    QTest::newRow("truncated before the end tag") << valid.left(valid.size() - 12);
    QTest::newRow("plain text") << QByteArray("not xml at all");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<\x01", 5);
    QTest::newRow("deeply nested") << QByteArray("<a>").repeated(200000);
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><d>&b;</d>");
    QTest::newRow("oversized")
        << document(QString(5 * 1024 * 1024, QLatin1Char(' ')) + entries(1)).toUtf8();
}

void TestRecentConnections::hostileFiles()
{
    QFETCH(QByteArray, data);
    writeFile(data);
    QVERIFY(LoadRecentConnections().isEmpty());
    const QString kept = RecentConnectionsFilePath() + QStringLiteral(".bad");
    {
        QFile older(kept);
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.write("older");
    }

    // The next save starts a fresh list; what the file held is kept aside, in the older's place.
    if (!data.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Recent connections .*recentConnections.xml cannot be read: "
                                 "kept as .*recentConnections.xml.bad$")));
    SaveRecentConnection(lan(9));
    const QList<ConnectionData> connections = LoadRecentConnections();
    QCOMPARE(connections.size(), 1);
    QCOMPARE(connections.first().address, lan(9).address);
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), data.isEmpty() ? QByteArray("older") : data);
}

void TestRecentConnections::readableFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("root of any name")
        << QStringLiteral("<Other><ConnectionList>%1</ConnectionList></Other>").arg(entries(2))
        << 2;
    QTest::newRow("no connection list") << QStringLiteral("<Dalmix3/>") << 0;
    QTest::newRow("other elements skipped")
        << document(QStringLiteral("<Junk/>") + entries(1) + QStringLiteral("<Junk/>")) << 1;
    QTest::newRow("byte-order mark") << QStringLiteral("\ufeff") + document(entries(1)) << 1;
}

void TestRecentConnections::readableFiles()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    writeFile(text.toUtf8());
    QCOMPARE(LoadRecentConnections().size(), count);
}

void TestRecentConnections::storedAddressText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << "127.0.0.1"
                           << "127.0.0.1";
    QTest::newRow("leading zeros are decimal, not octal") << "127.000.010.001"
                                                          << "127.0.10.1";
    QTest::newRow("octet above 255") << "127.0.0.256"
                                     << "";
    QTest::newRow("hexadecimal is no address") << "0x7f.0.0.1"
                                               << "";
    QTest::newRow("ipv6 as Qt reads it") << "::1"
                                         << "::1";
}

void TestRecentConnections::storedAddressText()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    writeFile(document(QStringLiteral("<ConnectionData><Network address=\"%1\" port=\"2101\" "
                                      "interface=\"0\"/></ConnectionData>")
                           .arg(text))
                  .toUtf8());
    const QList<ConnectionData> connections = LoadRecentConnections();
    QCOMPARE(connections.size(), 1);
    QCOMPARE(connections.first().address,
             address.isEmpty() ? QHostAddress() : QHostAddress(address));
}

void TestRecentConnections::sameConnection_data()
{
    QTest::addColumn<ConnectionData>("stored");
    QTest::addColumn<ConnectionData>("connection");
    QTest::addColumn<bool>("same");
    QTest::newRow("same lan") << lan(1) << lan(1) << true;
    ConnectionData renamed = lan(1, 2101, QStringLiteral("127.0.0.1"));
    renamed.card.name = QStringLiteral("other name");
    QTest::newRow("card name not compared")
        << lan(1, 2101, QStringLiteral("127.0.0.1")) << renamed << true;
    QTest::newRow("other card ip") << lan(1) << lan(1, 2101, QStringLiteral("127.0.0.1")) << false;
    QTest::newRow("other port") << lan(1) << lan(1, 2102) << false;
    QTest::newRow("other address") << lan(1) << lan(2) << false;
    QTest::newRow("serial baud rate not compared")
        << serial(QStringLiteral("ttyS0"), 9600) << serial(QStringLiteral("ttyS0"), 115200) << true;
    QTest::newRow("other serial port")
        << serial(QStringLiteral("ttyS0"), 9600) << serial(QStringLiteral("ttyS1"), 9600) << false;
    ConnectionData serialWithAddress = serial(QString(), 9600);
    serialWithAddress.address = lan(1).address;
    QTest::newRow("lan never replaces serial") << serialWithAddress << lan(1) << false;
}

void TestRecentConnections::sameConnection()
{
    QFETCH(ConnectionData, stored);
    QFETCH(ConnectionData, connection);
    QFETCH(bool, same);
    QCOMPARE(IsSameRecentConnection(stored, connection), same);
}

void TestRecentConnections::newestFirstWithoutDuplicates()
{
    SaveRecentConnection(lan(1));
    SaveRecentConnection(serial(QStringLiteral("ttyUSB0"), 9600));
    SaveRecentConnection(lan(2));
    SaveRecentConnection(lan(1));
    SaveRecentConnection(serial(QStringLiteral("ttyUSB0"), 115200));
    const QList<ConnectionData> connections = LoadRecentConnections();
    QCOMPARE(connections.size(), 3);
    QCOMPARE(connections.at(0).comName, QStringLiteral("ttyUSB0"));
    QCOMPARE(connections.at(0).comBaudrate, 115200);
    QCOMPARE(connections.at(1).address, lan(1).address);
    QCOMPARE(connections.at(2).address, lan(2).address);
}

void TestRecentConnections::tenEntriesAtMost()
{
    for (int i = 1; i <= 11; ++i)
        SaveRecentConnection(lan(i));
    const QList<ConnectionData> connections = LoadRecentConnections();
    QCOMPARE(connections.size(), MaxRecentConnections);
    QCOMPARE(connections.first().address, lan(11).address);
    QCOMPARE(connections.last().address, lan(2).address);
}

void TestRecentConnections::handWrittenLongListKeepsItsLength()
{
    writeFile(document(entries(12)).toUtf8());
    QCOMPARE(LoadRecentConnections().size(), 12);
    SaveRecentConnection(lan(1));
    const QList<ConnectionData> connections = LoadRecentConnections();
    QCOMPARE(connections.size(), 12);
    QCOMPARE(connections.first().address, lan(1).address);
    QCOMPARE(connections.last().address, QHostAddress(QStringLiteral("127.0.1.10")));
}

void TestRecentConnections::highPortIsStoredNegative()
{
    SaveRecentConnection(lan(1, 40000));
    QFile file(RecentConnectionsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("port=\"-25536\""));
    QCOMPARE(LoadRecentConnections().first().port, quint16(40000));
}

void TestRecentConnections::fileLayout()
{
    SaveRecentConnection(lan(1));
    QFile file(RecentConnectionsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("\n <ConnectionList>\n  <ConnectionData>\n   <Network")));

    QDomDocument parsed;
    QVERIFY(parsed.setContent(text));
    const QDomElement root = parsed.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Dalmix3"));
    QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.00"));
    const QDomElement network = root.firstChildElement(QStringLiteral("ConnectionList"))
                                    .firstChildElement(QStringLiteral("ConnectionData"))
                                    .firstChildElement(QStringLiteral("Network"));
    QCOMPARE(network.attribute(QStringLiteral("address")), QStringLiteral("127.0.0.1"));
    QVERIFY(!network.firstChildElement(QStringLiteral("NetworkCardData")).isNull());

    // Written aside and renamed: nothing but the file is left in the folder.
    QCOMPARE(QDir(CommonAppDataPath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("recentConnections.xml")});
}

void TestRecentConnections::unwritableFileIsLeftAlone()
{
    // A folder where the file should be cannot be replaced, not even by root.
    QVERIFY(QDir().mkpath(RecentConnectionsFilePath()));
    // The reason comes with the message.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^Error: Cannot write file .*recentConnections.xml : .+")));
    SaveRecentConnection(lan(1));
    QVERIFY(QFileInfo(RecentConnectionsFilePath()).isDir());
    QVERIFY(LoadRecentConnections().isEmpty());
}

void TestRecentConnections::fullDiskKeepsTheOldFile_data()
{
    AddFileSizeLimitRows(64);
}

void TestRecentConnections::fullDiskKeepsTheOldFile()
{
#ifdef Q_OS_UNIX
    QFETCH(qint64, limit);
    for (int i = 1; i <= MaxRecentConnections; ++i)
        SaveRecentConnection(lan(i));
    const QString path = RecentConnectionsFilePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    if (limit < 0)
        limit = before.size() - 1; // the new list is as long: one more address digit

    QCOMPARE(
        RunWithFileSizeLimit(limit,
                             [] {
                                 const WarningCapture warnings;
                                 SaveRecentConnection(lan(200));
                                 return warnings.Contains(QRegularExpression(QStringLiteral(
                                     "^Error: Cannot write file .*recentConnections.xml : .+")));
                             }),
        1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    QCOMPARE(QDir(CommonAppDataPath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("recentConnections.xml")});
    QCOMPARE(LoadRecentConnections().size(), MaxRecentConnections);
#else
    QSKIP("needs a process file-size limit");
#endif
}

void TestRecentConnections::pipeInPlaceOfFileDoesNotBlock()
{
#ifdef Q_OS_UNIX
    // Opening a pipe without a writer for reading would wait forever.
    QCOMPARE(::mkfifo(QFile::encodeName(RecentConnectionsFilePath()).constData(), 0600), 0);
    QVERIFY(LoadRecentConnections().isEmpty());
    SaveRecentConnection(lan(1));
    QVERIFY(QFileInfo(RecentConnectionsFilePath()).isFile());
    QCOMPARE(LoadRecentConnections().size(), 1);
#else
    QSKIP("needs a named pipe");
#endif
}

// Each save and each read during a save locks `recentConnections.xml.lock`, which QLockFile
// opens, reads and waits on.
void TestRecentConnections::hostileLockIsSetAside()
{
    QFETCH(QString, kind);
    SaveRecentConnection(lan(1));
    const QString lock = RecentConnectionsFilePath() + QStringLiteral(".lock");
    QTemporaryDir scratch;
    const PipeWatch watch(MakeHostileLock(lock, kind, scratch.path()));
    QList<ConnectionData> loaded;
    RunWithin(
        [&] {
            loaded = LoadRecentConnections();
            SaveRecentConnection(lan(2));
        },
        "Reading and saving the recent connections");
    QVERIFY2(!watch.Opened(), "the pipe in the lock's place was opened");
    QCOMPARE(loaded.size(), 1);
    const QFileInfo aside(lock + QStringLiteral(".refused"));
    QVERIFY(aside.exists() || aside.isSymLink());
    QCOMPARE(LoadRecentConnections().size(), 2);
}

void TestRecentConnections::interfaceOtherThanLanOrSerialIsNeverReplaced()
{
    ConnectionData odd;
    odd.interface = 5;
    SaveRecentConnection(odd);
    SaveRecentConnection(odd);
    QCOMPARE(LoadRecentConnections().size(), 2);
}

void TestRecentConnections::unicodeFileKeepsItsEntries_data()
{
    QTest::addColumn<QByteArray>("file");
    // As a text editor's "Unicode" leaves it: the mark in front, the declaration as it was.
    QTest::newRow("UTF-16 little-endian")
        << QByteArray("\xFF\xFE")
               + QTextCodec::codecForName("UTF-16LE")->fromUnicode(document(entries(3)));
    QTest::newRow("UTF-16 big-endian")
        << QByteArray("\xFE\xFF")
               + QTextCodec::codecForName("UTF-16BE")
                     ->fromUnicode(document(entries(3), QStringLiteral("UTF-16")));
}

void TestRecentConnections::unicodeFileKeepsItsEntries()
{
    QFETCH(QByteArray, file);
    writeFile(file);
    const QStringList stored = addresses(LoadRecentConnections());
    QCOMPARE(stored, (QStringList{"127.0.1.0", "127.0.1.1", "127.0.1.2"}));

    SaveRecentConnection(lan(9));
    QCOMPARE(addresses(LoadRecentConnections()), QStringList{lan(9).address.toString()} + stored);
    QVERIFY(!QFileInfo::exists(RecentConnectionsFilePath() + QStringLiteral(".bad")));
}

void TestRecentConnections::twoInstancesKeepEachOthersEntries()
{
    // A list left longer by hand keeps its length, so every connection saved stays in it.
    const int length = 2 * SavesPerInstance + 10;
    writeFile(document(entries(length)).toUtf8());
    QProcess instances[2];
    for (int i = 0; i < 2; ++i) {
        instances[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        instances[i].start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--save-as-instance"), QString::number(i + 2)});
        QVERIFY(instances[i].waitForStarted());
    }
    for (QProcess &instance : instances) {
        while (!instance.canReadLine())
            QVERIFY(instance.waitForReadyRead());
    }
    for (QProcess &instance : instances)
        instance.write("go\n");

    bool finished[2] = {false, false};
    while (!finished[0] || !finished[1]) {
        // Whenever anyone reads it, the file is whole. (Windows refuses to replace a file that
        // another process holds open, so there only the instances read it.)
#ifndef Q_OS_WIN
        QCOMPARE(LoadRecentConnections().size(), length);
#endif
        for (int i = 0; i < 2; ++i)
            finished[i] = finished[i] || instances[i].waitForFinished(1);
    }
    for (const QProcess &instance : instances) {
        QCOMPARE(instance.exitStatus(), QProcess::NormalExit);
        QCOMPARE(instance.exitCode(), 0);
    }

    const QStringList stored = addresses(LoadRecentConnections());
    QStringList lost;
    for (int instance = 2; instance <= 3; ++instance) {
        for (int i = 0; i < SavesPerInstance; ++i) {
            const QString address = instanceConnection(instance, i).address.toString();
            if (!stored.contains(address))
                lost.append(address);
        }
    }
    QCOMPARE(lost, QStringList());
}

void TestRecentConnections::lockHeldElsewhereLeavesTheFile()
{
    SaveRecentConnection(lan(1));
    const QString path = RecentConnectionsFilePath();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // An instance that hangs while it saves keeps the lock; the save gives up with a word.
    QLockFile held(path + QStringLiteral(".lock"));
    QVERIFY(held.lock());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "^Error: Cannot write file .*recentConnections.xml : cannot lock "
                             ".*recentConnections.xml.lock \\( another instance holds it \\)$")));
    SaveRecentConnection(lan(2));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();

    held.unlock();
    SaveRecentConnection(lan(2));
    QCOMPARE(addresses(LoadRecentConnections()),
             (QStringList{lan(2).address.toString(), lan(1).address.toString()}));
}

void TestRecentConnections::readerPastAHeldLockStillReads()
{
    SaveRecentConnection(lan(1));
    // A lock that stays (an instance hanging in its save) delays the reader, and no more.
    QLockFile held(RecentConnectionsFilePath() + QStringLiteral(".lock"));
    QVERIFY(held.lock());
    QCOMPARE(addresses(LoadRecentConnections()), QStringList{lan(1).address.toString()});
}

void TestRecentConnections::readerWaitsForASaveUnderWay()
{
#ifndef Q_OS_LINUX
    QSKIP("sees the reader look at the lock through inotify");
#else
    writeFile(document(entries(1)).toUtf8());
    const QString path = RecentConnectionsFilePath();
    // Another instance's save under way: it holds the lock, its new list still aside.
    const QString lockName = path + QStringLiteral(".lock");
    QLockFile held(lockName);
    QVERIFY(held.lock());
    const QString aside = path + QStringLiteral(".new-elsewhere");
    {
        QFile file(aside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(document(entries(2)).toUtf8()) > 0);
    }
    const int watch = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(lockName).constData(), IN_OPEN) >= 0);

    // The send dialog of this instance reads meanwhile.
    auto reading = std::async(std::launch::async, &LoadRecentConnections);
    // The save ends as soon as the reader looks at the lock; a reader that does not look
    // has read the old list by the time the wait gives up.
    pollfd opened{watch, POLLIN, 0};
    ::poll(&opened, 1, 5000);
    QCOMPARE(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()),
             0);
    held.unlock();
    QCOMPARE(reading.get().size(), 2);
#endif
}

void TestRecentConnections::readerInAnotherInstanceLosesNoSave()
{
    // A long list, kept long, takes the reader a while.
    writeFile(document(entries(200)).toUtf8());
    const QString stop = m_data.filePath(QStringLiteral("stop-reading"));
    QProcess reader;
    reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--read-as-instance"), stop});
    QVERIFY(reader.waitForStarted());
    while (!reader.canReadLine())
        QVERIFY(reader.waitForReadyRead());

    // Each save lands, though the other instance keeps reading the file it replaces.
    QStringList lost;
    for (int i = 0; i < SavesPerInstance; ++i) {
        const ConnectionData connection = instanceConnection(4, i);
        SaveRecentConnection(connection);
        if (LoadRecentConnections().value(0).address != connection.address)
            lost.append(connection.address.toString());
    }
    QFile stopFile(stop);
    QVERIFY(stopFile.open(QIODevice::WriteOnly));
    stopFile.close();
    QVERIFY(reader.waitForFinished());
    QCOMPARE(reader.exitStatus(), QProcess::NormalExit);
    QCOMPARE(reader.exitCode(), 0);
    QVERIFY(stopFile.remove());
    QCOMPARE(lost, QStringList());
}

void TestRecentConnections::refusedFileThatCannotBeKeptStays_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::newRow("a folder of that name") << FolderOfThatName;
    // In a folder shared by all, where each one's files are their own.
    QTest::newRow("a kept file this user may not remove") << KeptFileOfAnotherUser;
}

void TestRecentConnections::refusedFileThatCannotBeKeptStays()
{
    QFETCH(Obstacle, obstacle);
    const QString path = RecentConnectionsFilePath();
    const QString kept = path + QStringLiteral(".bad");
    const QByteArray refused = "a list someone keeps, in a form the program cannot read";
    writeFile(refused);
    const QRegularExpression warning(
        QStringLiteral("^Recent connections .*recentConnections.xml cannot be read nor kept as "
                       ".*recentConnections.xml.bad$"));
    const QByteArray older = "older";
    QString keptFile = kept;
    if (obstacle == FolderOfThatName)
        keptFile += QStringLiteral("/notes.txt");
    QVERIFY(QDir().mkpath(QFileInfo(keptFile).path()));
    {
        QFile file(keptFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(older), qint64(older.size()));
    }

    if (obstacle == FolderOfThatName) {
        QTest::ignoreMessage(QtWarningMsg, warning);
        SaveRecentConnection(lan(1));
    } else {
#ifdef Q_OS_WIN
        QVERIFY(QFile::setPermissions(kept, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup
                                                | QFile::ReadOther));
        QTest::ignoreMessage(QtWarningMsg, warning);
        SaveRecentConnection(lan(1));
#else
        if (::geteuid() != 0)
            QSKIP("needs a kept file of another user: run as root");
        // Root keeps the file aside; nobody owns the refused one, in a sticky folder.
        const QFile::Permissions folderMode = QFile::permissions(m_data.path());
        const auto restore = qScopeGuard([&] { QFile::setPermissions(m_data.path(), folderMode); });
        QVERIFY(QFile::setPermissions(m_data.path(), folderMode | QFile::ExeOther));
        QCOMPARE(::chmod(QFile::encodeName(CommonAppDataPath()).constData(), 01777), 0);
        QCOMPARE(::chown(QFile::encodeName(path).constData(), NobodyId, NobodyId), 0);
        QCOMPARE(RunAsNobody([&warning] {
                     const WarningCapture warnings;
                     SaveRecentConnection(lan(1));
                     return warnings.Contains(warning);
                 }),
                 1);
#endif
    }

    // Both stay as they were, and nothing was left beside them.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), refused);
    file.close();
    QFile keptOne(keptFile);
    QVERIFY(keptOne.open(QIODevice::ReadOnly));
    QCOMPARE(keptOne.readAll(), older);
    QCOMPARE(
        QDir(CommonAppDataPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList{"recentConnections.xml", "recentConnections.xml.bad"}));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The same program, started again by the test as a second instance.
    if (argc == 3 && qstrcmp(argv[1], "--save-as-instance") == 0)
        return saveAsAnotherInstance(QByteArray(argv[2]).toInt());
    if (argc == 3 && qstrcmp(argv[1], "--read-as-instance") == 0)
        return readAsAnotherInstance(QString::fromLocal8Bit(argv[2]));
    TestRecentConnections test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_recentconnections.moc"
