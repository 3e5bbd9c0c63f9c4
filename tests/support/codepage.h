#pragma once

#include <QByteArray>
#include <QString>

// The 8-bit code page the program writes a profile's texts in: the system's ANSI code page on
// Windows (1252 under wine's default locale, 1250 under a Polish one), 1250 elsewhere. Tests
// take their expectation from the code page in force, so the Polish letters are checked where
// it has them and their fallbacks where it has not.
uint AnsiCodePage();
// cp1250, the bytes the test writes out, where 1250 is in force; else what the system's code
// page makes of text.
QByteArray LocalBytes(const QString &text, const QByteArray &cp1250);
// text as it comes back from the code page in force.
QString LocalRoundTrip(const QString &text);
