#include "localefilemodel.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// The columns of QFileSystemModel.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;
} // namespace

QVariant LocaleFileModel::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole
        || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    if (index.column() == DateColumn)
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    // Folders show no size, as in the source model.
    return info.isDir() ? QVariant(QString()) : QVariant(QLocale().formattedDataSize(info.size()));
}
