// The recent-connections file as anyone may leave it in the shared folder: read it, then
// store a connection over it, which must leave a file that reads back with that entry first.

#include <cstddef>
#include <cstdint>

#include <QHostAddress>

#include "communication/recentconnections.h"
#include "fuzzsupport.h"

using namespace FuzzSupport;

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    Initialize((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = RecentConnectionsFilePath();
    WriteFile(path, Bytes(data, size));
    const QList<ConnectionData> before = LoadRecentConnections();

    // The input's length picks the kind, so both ways of matching stored entries run.
    ConnectionData connection;
    if (size % 2 == 0) {
        connection.interface = ConnectionData::Lan;
        connection.address = QHostAddress(QStringLiteral("127.0.0.1"));
        connection.port = 2101;
    } else {
        connection.interface = ConnectionData::Serial;
        connection.comName = QStringLiteral("ttyS0");
    }
    SaveRecentConnection(connection);
    const QList<ConnectionData> after = LoadRecentConnections();
    Check(!after.isEmpty() && IsSameRecentConnection(after.first(), connection),
          "the stored connection reads back first");
    Check(after.size() <= qMax(before.size(), MaxRecentConnections),
          "the list never grows past its old length or the limit");
    return 0;
}
