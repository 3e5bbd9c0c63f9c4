#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The built-in profiles, one per supported indicator: name and resource path. A row number
// is the profileIndex of a profile loaded from it. Built once, read-only afterwards.
class PredefinedProfiles
{
public:
    using Entry = QPair<QString, QString>; // name, resource path

    static const QVector<Entry> &Instance();
    // Two empty strings for a row outside the catalogue.
    static Entry At(int row);
    // The row of the profile with exactly this name, -1 when there is none.
    static int IndexOf(const QString &name);

private:
    static QVector<Entry> BuildPredefinedProfiles();
};
