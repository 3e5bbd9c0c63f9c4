#pragma once

#include <QString>
#include <QVariantMap>

class QSplitter;

// A splitter's stored layout: its widget geometry under geometryKey and its state under
// stateKey. Restoring does nothing and returns false while geometryKey is absent.
bool RestoreSplitterLayout(QSplitter *splitter, const QString &geometryKey,
                           const QString &stateKey);
void SaveSplitterLayout(const QSplitter *splitter, const QString &geometryKey,
                        const QString &stateKey);
// The same two values, for a caller that stores them with others in one write.
QVariantMap SplitterLayout(const QSplitter *splitter, const QString &geometryKey,
                           const QString &stateKey);
