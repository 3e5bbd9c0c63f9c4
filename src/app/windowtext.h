#pragma once

#include <QSet>
#include <QString>

// The model's texts that the window and its flows show, marked there in the window's
// translation context ("WindowMain") whichever class shows them.
QString WindowText(const char *source);
// The model's errors text, under its head, as the window translates it.
QString WindowErrorsText(const QSet<QString> &errors);
