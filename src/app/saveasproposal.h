#pragma once

#include <QString>

// What Save As proposes and where it writes: the profile's own file, else the last folder with
// the profile's name, and the chosen name made a profile file.
class SaveAsProposal
{
public:
    // Where the save dialog starts: filePath when the profile has one; else the last folder,
    // followed by "/<name> - <profileWord>" when the profile has a name.
    static QString Start(const QString &filePath, const QString &lastFolder, const QString &name,
                         const QString &profileWord);
    // The file that a chosen name is saved to: a name with another suffix still becomes a file
    // that Open and drops take; one that ends in the profile suffix is taken as it stands.
    static QString Completed(const QString &chosen);
};
