#include "splitterlayout.h"

#include <QSplitter>

#include "ui/settingsstore.h"

bool RestoreSplitterLayout(const SettingsStore &store, QSplitter *splitter,
                           const QString &geometryKey, const QString &stateKey)
{
    const auto settings = store.Open();
    if (!SettingsContains(*settings, geometryKey))
        return false;
    splitter->restoreGeometry(StoredValue(*settings, geometryKey).toByteArray());
    // An absent state reads as an empty array, which restores nothing.
    splitter->restoreState(StoredValue(*settings, stateKey).toByteArray());
    return true;
}

QVariantMap SplitterLayout(const QSplitter *splitter, const QString &geometryKey,
                           const QString &stateKey)
{
    return {{geometryKey, splitter->saveGeometry()}, {stateKey, splitter->saveState()}};
}
