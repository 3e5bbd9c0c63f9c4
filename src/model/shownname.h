#pragma once

#include <QString>

// A name that came from a file or a folder (a profile's name, a file name, a path), made safe
// to show as file managers show such names: control characters and the characters that turn
// the direction of text (U+202E and its kin) are written out as \uXXXX, so that a name cannot
// break a message's lines or make its date or a file's suffix read otherwise. The rest stays.
QString ShownName(const QString &name);
