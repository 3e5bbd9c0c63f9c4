#pragma once

#include <QByteArray>
#include <QObject>

class QIODevice;

// Carries one command frame to one display connection on a pool thread and keeps what the
// display answered. Its meta-object (and so the translation context) serves every kind of
// worker; the subclasses add none. The transport object (socket or port) is made, used and
// destroyed on that pool thread; the GUI thread reads the result after the run was reported.
class Worker : public QObject
{
    Q_OBJECT

public:
    explicit Worker(const QByteArray &data, QObject *parent = nullptr);

    virtual QByteArray GetResponse() const;
    virtual void Open();
    // Configures, connects, writes and reads; catches the exchange's own failures.
    virtual void Exchange() = 0;
    virtual void Close();

    // Open, Exchange, Close, then drops the transport object on the running thread.
    void Run();

    void SetResponseLength(int length);
    int GetResponseLength() const;
    bool HasError() const;

    // The reply loop waits in steps of this many milliseconds.
    static constexpr int PollStep = 50;

protected:
    // Destroys the socket or port; runs on the thread that created it.
    virtual void Release();

    // Polls the device in fixed steps until `length` bytes arrived (a negative length waits
    // the whole window), the device is closed, or the window is spent. Steps are counted,
    // not clock time.
    void ReadResponse(QIODevice &device, int length, int window);

    // Logs a failed exchange to the debug output and marks the worker failed.
    void Fail(const QString &message);

    bool m_error = false;
    int m_responseLength = 0;
    QByteArray m_data;
    QByteArray m_response;
    int m_elapsed = 0;
};
