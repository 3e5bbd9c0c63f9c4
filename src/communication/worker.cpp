#include "communication/worker.h"

#include <QIODevice>

#include "communication/logging.h"

namespace {
// A display only ever answers two bytes; anything far beyond that is not kept.
constexpr int MaxResponseSize = 64 * 1024;
} // namespace

Worker::Worker(const QByteArray &data, QObject *parent)
    : QObject(parent)
    , m_data(data)
{}

QByteArray Worker::GetResponse() const
{
    return m_response;
}

void Worker::Open()
{}

void Worker::Close()
{}

void Worker::Release()
{}

void Worker::Run()
{
    Open();
    Exchange();
    Close();
    Release();
}

void Worker::SetResponseLength(int length)
{
    m_responseLength = length;
}

int Worker::GetResponseLength() const
{
    return m_responseLength;
}

bool Worker::HasError() const
{
    return m_error;
}

void Worker::ReadResponse(QIODevice &device, int length, int window)
{
    m_elapsed = 0;
    while (device.isOpen() && !(length >= 0 && m_response.size() >= length) && m_elapsed < window
           && m_response.size() < MaxResponseSize) {
        device.waitForReadyRead(PollStep);
        if (device.isOpen() && device.bytesAvailable() > 0)
            m_response.append(device.read(MaxResponseSize - m_response.size()));
        m_elapsed += PollStep;
    }
}

void Worker::Fail(const QString &message)
{
    if (!message.isEmpty())
        qCWarning(lcCommunication).noquote() << message;
    m_error = true;
}
