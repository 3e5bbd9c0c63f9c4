#pragma once

#include <QString>
#include <QVector>

#include "model/charentry.h"

// The display's character table, built once per process. Run EnsureCharTable before
// converting; the conversions only read the table.
void EnsureCharTable();

// The rows of the table in lookup order: the first matching row wins.
QVector<CharEntry> BuildCharTable();

// One entry per UTF-16 code unit; {0, 0, -1} for a character the display lacks.
QVector<CharEntry> TextToDisplayCodes(const QString &text);

// Reads count / 2 (page, code) pairs; a pair the table lacks gives U+0000.
QString DisplayCodesToText(const char *bytes, int count);
