#pragma once

#include <memory>

#include "communication/workerethernet.h"

class QTcpSocket;

// Sends a frame over TCP and waits for the display's two-byte acknowledgement.
class WorkerTcp : public WorkerEthernet
{
public:
    WorkerTcp(const QHostAddress &address, quint16 port, const QByteArray &data,
              QObject *parent = nullptr);
    ~WorkerTcp() override;

    void Open() override;
    void Exchange() override;
    void Close() override;

    static constexpr int ReplyWindow = 1500;
    static constexpr int ConnectTimeout = 1500;
    static constexpr int WriteWait = 50;

protected:
    void Bind() override;
    void Release() override;

    std::unique_ptr<QTcpSocket> m_socket;

private:
    void Connect();
    void Write();
};
