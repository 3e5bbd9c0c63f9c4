#pragma once

#include <QIdentityProxyModel>

// Shows a file dialog's sizes and dates in the interface language's formats: Qt's file
// system model takes the system's, whatever language the program shows.
class LocaleFileModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
