#pragma once

#include <QString>
#include <QVariantMap>

class QSplitter;
class SettingsStore;

// A splitter's stored layout: its widget geometry under geometryKey and its state under
// stateKey. Restoring does nothing and returns false while geometryKey is absent.
bool RestoreSplitterLayout(const SettingsStore &store, QSplitter *splitter,
                           const QString &geometryKey, const QString &stateKey);
// The splitter's geometry and state keyed as stored, so that they go in one write with
// whatever else the caller stores.
QVariantMap SplitterLayout(const QSplitter *splitter, const QString &geometryKey,
                           const QString &stateKey);
