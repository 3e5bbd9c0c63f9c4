#pragma once

#include <QString>

// What a started program wrote to its log: the rest of the first line that holds `prefix`
// (after it, trimmed), or a null string when no line does.
QString LineAfter(const QString &output, const QString &prefix);
