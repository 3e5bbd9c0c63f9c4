#pragma once

#include <memory>

#include <QElapsedTimer>

#include "communication/worker.h"

class QSerialPort;

// Sends a frame over a serial port (115200 8N1 by the callers); the display sends no
// answer on that line.
class WorkerSerialPort : public Worker
{
public:
    explicit WorkerSerialPort(const QByteArray &data, QObject *parent = nullptr);
    ~WorkerSerialPort() override;

    void SetPort(const QString &portName, int baudRate);

    void Open() override;
    void Exchange() override;
    void Close() override;

    static constexpr int WriteTimeout = 350;
    static constexpr int ReplyWindow = 2250;
    // Closing waits in these steps for request-to-send to drop, but not for ever: some
    // drivers keep the line set, and the one pool thread must not hang on it.
    static constexpr int CloseStep = 25;
    static constexpr int CloseWaitLimit = 300;
    // Closing restores the line's old settings at once, which cuts a frame still on the wire:
    // the output drains first, for no longer than the frame's own time on the line plus this.
    static constexpr int DrainMargin = 100;

    // Milliseconds that `bytes` take on the line at `baudRate` (8N1: ten bits a byte).
    static int WireTime(int bytes, int baudRate);

protected:
    void Release() override;
    virtual bool IsRequestToSend() const;

    std::unique_ptr<QSerialPort> m_serialPort;

private:
    void Write();
    void Drain();

    QString m_portName;
    int m_baudRate = 0;
    // Started when the frame is handed to the driver.
    QElapsedTimer m_writeClock;
};
