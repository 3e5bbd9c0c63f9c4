#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The Windows naming rule: longer than three characters and beginning with "COM" in any case.
bool IsComPortName(const QString &name);
// The naming rule of this system: the COM rule on Windows; elsewhere every port Qt reports
// (ttyS*, ttyUSB*, ttyACM*, ...) has a usable name.
bool IsUsableSerialPortName(const QString &name);

// The ports, last listed first, whose name passes the rule and that open now.
QStringList SelectSerialPorts(const QStringList &systemOrder,
                              const std::function<bool(const QString &)> &nameRule,
                              const std::function<bool(const QString &)> &opens);
QStringList ListSerialPorts();
