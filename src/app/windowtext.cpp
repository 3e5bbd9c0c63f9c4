#include "app/windowtext.h"

#include <QCoreApplication>

#include "model/protocol.h"

QString WindowText(const char *source)
{
    return QCoreApplication::translate("WindowMain", source);
}

QString WindowErrorsText(const QSet<QString> &errors)
{
    return Protocol::ErrorsText(errors, WindowText);
}
