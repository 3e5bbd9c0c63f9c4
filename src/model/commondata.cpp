#include "commondata.h"

#include <QObject>

CommonData::CommonData()
    : userText(QObject::tr("Advertising text"))
{}
