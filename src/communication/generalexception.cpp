/*
 * Lets Qt carry the exception from a worker thread to another: raise throws and clone allocates a
 * copy of the exact type.
 */
#include "communication/generalexception.h"

GeneralException::GeneralException(const QString &message)
    : m_message(message)
{}

void GeneralException::raise() const
{
    throw *this;
}

GeneralException *GeneralException::clone() const
{
    return new GeneralException(*this);
}

QString GeneralException::GetMessage() const
{
    return m_message;
}
