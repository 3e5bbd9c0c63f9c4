#include "recentconnections.h"

#include <algorithm>
#include <optional>

#include <QDeadlineTimer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTextCodec>
#include <QTextStream>
#include <QThread>
#include <QXmlStreamReader>

#include "communication/logging.h"
#include "model/xmlguard.h"
#include "platform/appnames.h"
#include "platform/durablefile.h"
#include "platform/lockerror.h"
#include "platform/lockguard.h"
#include "platform/regularfile.h"
#include "platform/shareddata.h"

namespace {

const QString FileName = QStringLiteral("recentConnections.xml");
const QString ListElement = QStringLiteral("ConnectionList");
const QString EntryElement = QStringLiteral("ConnectionData");
// A save takes milliseconds; a lock held longer than this is not let go soon, and the send
// waits on it.
constexpr int RecentConnectionsLockWait = 2000;
// A reader waits for a save under way, which on Windows could not replace a file held open;
// a lock that stays longer is read past, as the dialog that reads must not hang.
constexpr int RecentConnectionsReadLockWait = 250;

// How often a waiting save or read looks at the lock again.
constexpr int RecentConnectionsLockPoll = 5;

// Held by a save and, for a short wait, by every read.
QString lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

// QLockFile::tryLock waits 100 ms before it looks again, and twice as long each time after:
// readers and saves that take the lock for a moment, one after another, would keep it out.
// A pipe, a link or a folder in the lock's place is set aside first (each time: QLockFile would
// block on it); one that cannot be moved ends the wait, with `hostile` saying why.
bool lockWithin(QLockFile &lock, const QString &lockName, int milliseconds,
                QString *hostile = nullptr)
{
    const QDeadlineTimer deadline(milliseconds);
    QString why;
    while (!Platform::tryLockGuarded(lock, lockName, &why)) {
        if (hostile)
            *hostile = why;
        if (!why.isEmpty() || lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(RecentConnectionsLockPoll);
    }
    return true;
}

QDomDocument buildDocument(const QList<ConnectionData> &connections)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = document.createElement(ApplicationKey);
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.00"));
    document.appendChild(root);
    QDomElement list = document.createElement(ListElement);
    root.appendChild(list);
    for (const ConnectionData &connection : connections) {
        QDomElement entry = document.createElement(EntryElement);
        entry.appendChild(connection.Write(document));
        list.appendChild(entry);
    }
    return document;
}

// The text of XML bytes in the encoding their byte-order mark or their declaration names
// (a text editor's "Unicode" is UTF-16 with a mark), UTF-8 when neither does.
QString xmlText(const QByteArray &bytes)
{
    QTextCodec *codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec) {
        QXmlStreamReader declaration(bytes);
        if (declaration.readNext() == QXmlStreamReader::StartDocument)
            codec = QTextCodec::codecForName(declaration.documentEncoding().toLatin1());
    }
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    QString text = codec->toUnicode(bytes);
    // The UTF-16 codecs keep the mark, which the parser takes for text before the root.
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

// The file's first bytes (as many as the guard takes, and one more), read at once and let
// go: on Windows a save cannot replace the file while anyone holds it open.
struct StoredBytes
{
    // Nothing when there is no file to read.
    std::optional<QByteArray> bytes;
    // A file is there but cannot be opened.
    bool unopened = false;
};

StoredBytes readStoredBytes(const QString &path)
{
    StoredBytes stored;
    // A pipe or device left in the file's place would block the GUI or never end.
    QFile file;
    if (!Platform::openRegularFile(file, path, QIODevice::ReadOnly))
        stored.unopened = QFileInfo(path).isFile();
    else
        stored.bytes = file.read(XmlGuard::MaxSize + 1);
    return stored;
}

struct StoredList
{
    QList<ConnectionData> connections;
    // A file is there but cannot be read as a list: the next save would replace it.
    bool refused = false;
};

StoredList parseStoredList(const StoredBytes &stored)
{
    StoredList list;
    list.refused = stored.unopened;
    if (!stored.bytes)
        return list;
    // Anyone may have left this file: the guard refuses oversized or deeply nested text.
    const QByteArray &bytes = *stored.bytes;
    QDomDocument document;
    if (bytes.size() > XmlGuard::MaxSize || !XmlGuard::SetContent(document, xmlText(bytes))) {
        list.refused = !bytes.isEmpty();
        return list;
    }
    const QDomElement entries = document.documentElement().firstChildElement(ListElement);
    for (QDomElement entry = entries.firstChildElement(EntryElement); !entry.isNull();
         entry = entry.nextSiblingElement(EntryElement)) {
        ConnectionData connection;
        connection.Read(entry);
        list.connections.append(connection);
    }
    return list;
}

// A file that was refused goes aside before the new list replaces it, so that what someone
// kept in it can still be had. False when it could not: it must then stay as it is.
bool keepAside(const QString &path)
{
    const QString kept = path + QStringLiteral(".bad");
    // One rename: an older kept file goes only when this one takes its place.
    if (!Platform::replaceFile(path, kept)) {
        qCWarning(lcCommunication).noquote()
            << "Recent connections" << path << "cannot be read nor kept as" << kept;
        return false;
    }
    qCWarning(lcCommunication).noquote()
        << "Recent connections" << path << "cannot be read: kept as" << kept;
    return true;
}

} // namespace

QString CommonAppDataPath()
{
    const QString path = QDir::cleanPath(Platform::commonAppDataLocation() + QLatin1Char('/')
                                         + OrganizationName + QLatin1Char('/') + ApplicationName);
    // The per-user data folder of a fresh account may not exist yet either.
    // The save that follows reports its own failure; the reason is only here.
    if (!QFileInfo::exists(path) && !QDir().mkpath(path))
        qCWarning(lcCommunication).noquote() << "Cannot make the shared data folder" << path;
    return path;
}

QString RecentConnectionsFilePath()
{
    return CommonAppDataPath() + QLatin1Char('/') + FileName;
}

QList<ConnectionData> LoadRecentConnections()
{
    const QString path = RecentConnectionsFilePath();
    const QString lockName = lockPath(path);
    // Only a save under way is waited for. Without one, the read takes no lock of its own: a
    // lock is a file made and synced to the disk, a wait the dialog that reads would hold its
    // first frame for; a save that begins meanwhile retries its replace (Windows).
    if (!QFileInfo::exists(lockName) && !QFileInfo(lockName).isSymLink())
        return parseStoredList(readStoredBytes(path)).connections;
    StoredBytes stored;
    {
        QLockFile lock(lockName);
        lockWithin(lock, lockName, RecentConnectionsReadLockWait);
        stored = readStoredBytes(path);
    }
    return parseStoredList(stored).connections;
}

bool IsSameRecentConnection(const ConnectionData &stored, const ConnectionData &connection)
{
    if (stored.interface != connection.interface)
        return false;
    switch (connection.interface) {
    case ConnectionData::Serial:
        return stored.comName == connection.comName;
    case ConnectionData::Lan:
        return stored.address == connection.address && stored.port == connection.port
               && stored.card.ip == connection.card.ip;
    default:
        return false;
    }
}

void SaveRecentConnection(const ConnectionData &connection)
{
    const QString path = RecentConnectionsFilePath();
    // Another instance may save at the same time: without the lock, the later writer's copy
    // of the list would drop what the other added.
    const QString lockName = lockPath(path);
    QLockFile lock(lockName);
    QString hostile;
    if (!lockWithin(lock, lockName, RecentConnectionsLockWait, &hostile)) {
        qCWarning(lcCommunication).noquote()
            << "Error: Cannot write file" << path << ": cannot lock" << lockName << "("
            << (hostile.isEmpty() ? Platform::lockErrorText(lock.error()) : hostile) << ")";
        return;
    }
    StoredList stored = parseStoredList(readStoredBytes(path));
    if (stored.refused && !keepAside(path))
        return;
    QList<ConnectionData> &connections = stored.connections;
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [&](const ConnectionData &stored) {
                                         return IsSameRecentConnection(stored, connection);
                                     }),
                      connections.end());
    connections.prepend(connection);
    // One out for one in: a longer list left by hand keeps its length.
    if (connections.size() > MaxRecentConnections)
        connections.removeLast();

    const QDomDocument document = buildDocument(connections);
    // Written aside, synced and renamed: a crash or a full disk never leaves half a file.
    Platform::DurableFile file(path);
    if (file.open(QIODevice::Text)) {
        QTextStream stream(&file.device());
        stream.setCodec("UTF-8");
        document.save(stream, 1);
        stream.flush();
        // The stream's own failure (it flushes the file) leaves the reason on the device.
        if (stream.status() != QTextStream::Ok)
            file.cancel(file.device().errorString());
        else if (file.commit())
            return;
    }
    qCWarning(lcCommunication).noquote()
        << "Error: Cannot write file" << path << ":" << file.errorString();
}
