#include "saveasproposal.h"

#include "model/protocol.h"

QString SaveAsProposal::Start(const QString &filePath, const QString &lastFolder,
                              const QString &name, const QString &profileWord)
{
    if (!filePath.isEmpty())
        return filePath;
    if (name.isEmpty())
        return lastFolder;
    return lastFolder + QLatin1Char('/') + name + QStringLiteral(" - ") + profileWord;
}

QString SaveAsProposal::Completed(const QString &chosen)
{
    if (Protocol::IsProfileFile(chosen))
        return chosen;
    return chosen + QLatin1Char('.') + Protocol::FileSuffix;
}
