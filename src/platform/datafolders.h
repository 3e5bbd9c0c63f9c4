#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// Which folder is looked in first for a data folder ("translation", "manuals").
enum class DataSearch {
    WorkingFolderFirst, // the translations: read below the working folder
    ProgramFolderFirst  // the manuals: read beside the program
};

// The folders below which the program's data folders are looked for, in order: the working
// folder and the program's own folder (as `order` says), then the installed data folder
// (share/dalmix3 beside the bin folder of an installed program). Absolute, without
// duplicates.
QStringList dataFolderRoots(DataSearch order);

// The first of the roots that holds the file `relativePath` ("translation/DXT_en.qm"), as
// an absolute path; empty when none does.
QString findDataFile(const QString &relativePath, const QStringList &roots);
QString findDataFile(const QString &relativePath, DataSearch order);

} // namespace Platform
