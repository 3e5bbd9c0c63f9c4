#pragma once

#include <QtGlobal>

// One character of the display's character set: a text character and its (page, code) pair.
struct CharEntry
{
    quint16 unicode = 0; // one UTF-16 code unit
    quint8 code = 0;     // code within the page
    qint32 page = -1;    // 0 to 18; -1 when the table has no such character
};
