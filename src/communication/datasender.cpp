/*
 * Stores the final state before emitting the matching signal, so slots already read the result.
 */
#include "communication/datasender.h"

DataSender::DataSender(QObject *parent)
    : QObject(parent)
{}

void DataSender::Start()
{
    Send();
}

void DataSender::SetCanceled()
{
    state = Canceled;
    emit canceled(this);
}

void DataSender::SetError()
{
    state = Error;
    emit error(this);
}
