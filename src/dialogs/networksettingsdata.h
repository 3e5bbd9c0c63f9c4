#pragma once

#include <QString>

// The parameters of the network-settings command as the form holds them.
class NetworkSettingsData
{
public:
    QString ip;
    QString mask;
    int port = 0;
};
