#pragma once

#include <QObject>

// A queued send: carries one command to every connection of a device and reports the end.
// The send queue owns it from the moment it is queued and releases it after its end.
class DataSender : public QObject
{
    Q_OBJECT

public:
    enum State { Success = 0, Error = 1, Canceled = 2 };

    explicit DataSender(QObject *parent = nullptr);

    void Start();
    void SetCanceled();
    void SetError();

    // A cancel request, honoured when the next worker ends. (The signal below has the
    // name the field would otherwise have.)
    bool cancelRequested = false;
    // The result; meaningful once finished, error or canceled has been emitted.
    int state = Success;

signals:
    void updateProgress(double value);
    void finished(DataSender *dataSender);
    void error(DataSender *dataSender);
    void canceled(DataSender *dataSender);

protected:
    virtual void Send() = 0;
};
