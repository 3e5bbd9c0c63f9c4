#include "recentconnections.h"

#include <algorithm>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "communication/logging.h"
#include "model/xmlguard.h"
#include "platform/appnames.h"
#include "platform/durablefile.h"
#include "platform/regularfile.h"
#include "platform/shareddata.h"

namespace {

const QString FileName = QStringLiteral("recentConnections.xml");
const QString ListElement = QStringLiteral("ConnectionList");
const QString EntryElement = QStringLiteral("ConnectionData");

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

} // namespace

QString CommonAppDataPath()
{
    const QString path = QDir::cleanPath(Platform::commonAppDataLocation() + QLatin1Char('/')
                                         + OrganizationName + QLatin1Char('/') + ApplicationName);
    // The per-user data folder of a fresh account may not exist yet either.
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString RecentConnectionsFilePath()
{
    return CommonAppDataPath() + QLatin1Char('/') + FileName;
}

QList<ConnectionData> LoadRecentConnections()
{
    QList<ConnectionData> connections;
    // A pipe or device left in the file's place would block the GUI or never end.
    QFile file;
    if (!Platform::openRegularFile(file, RecentConnectionsFilePath(),
                                   QIODevice::ReadOnly | QIODevice::Text))
        return connections;
    // Anyone may have left this file: the guard refuses oversized or deeply nested text.
    QDomDocument document;
    if (!XmlGuard::SetContent(document, file.read(XmlGuard::MaxSize + 1)))
        return connections;
    const QDomElement list = document.documentElement().firstChildElement(ListElement);
    for (QDomElement entry = list.firstChildElement(EntryElement); !entry.isNull();
         entry = entry.nextSiblingElement(EntryElement)) {
        ConnectionData connection;
        connection.Read(entry);
        connections.append(connection);
    }
    return connections;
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
    QList<ConnectionData> connections = LoadRecentConnections();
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
    const QString path = RecentConnectionsFilePath();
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
