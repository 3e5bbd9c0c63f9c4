#pragma once

#include <QList>
#include <QString>

#include "communication/connectiondata.h"

// The last ten distinct connections the user sent to, newest first, kept in
// "recentConnections.xml" in the shared data folder.

constexpr int MaxRecentConnections = 10;

// The shared data folder of the program, created when it is missing.
QString CommonAppDataPath();
QString RecentConnectionsFilePath();

QList<ConnectionData> LoadRecentConnections();
void SaveRecentConnection(const ConnectionData &connection);

// Whether stored replaces the same connection: same interface and, over a network,
// the same address, port and card address; over a serial line the same port name.
bool IsSameRecentConnection(const ConnectionData &stored, const ConnectionData &connection);
