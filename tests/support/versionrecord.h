#pragma once

#include <QString>

// A text of a Windows program file's version record (the block of its first language), as Explorer's
// properties show it: "ProductName", "CompanyName", "ProductVersion", ... Null when the file
// has no such record or text, and always off Windows.
QString VersionRecordText(const QString &programFile, const char *name);
