#include "datafolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Platform {

QStringList dataFolderRoots(DataSearch order)
{
    const QString working = QDir::currentPath();
    const QString program = QCoreApplication::applicationDirPath();
    QStringList roots;
    if (order == DataSearch::WorkingFolderFirst)
        roots << working << program;
    else
        roots << program << working;
    // Relative to the program, so an installation works from whatever prefix it went to.
    roots << QDir::cleanPath(program + QStringLiteral("/" DALMIX_DATA_FROM_BIN));
    roots.removeAll(QString());
    roots.removeDuplicates();
    return roots;
}

QString findDataFile(const QString &relativePath, const QStringList &roots)
{
    for (const QString &root : roots) {
        const QFileInfo file(QDir(root).filePath(relativePath));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

QString findDataFile(const QString &relativePath, DataSearch order)
{
    return findDataFile(relativePath, dataFolderRoots(order));
}

} // namespace Platform
