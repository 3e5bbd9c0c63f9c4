#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

#include "ui/settings.h"

// The program's settings store at one location. Each operation opens the store, reads or
// writes and lets it go, so Qt's own locking and merging keep two running instances from losing
// each other's keys; a key is written only when its value changes. It also holds the number
// format in force, which is read once and then set through it.
class SettingsStore
{
public:
    explicit SettingsStore(const QString &location = SettingsPath);
    Q_DISABLE_COPY_MOVE(SettingsStore)

    // The store at SettingsPath that the program's windows are handed.
    static SettingsStore &Instance();

    // A fresh settings object on the location; let it go as soon as the value is read or written.
    std::unique_ptr<QSettings> Open() const;

    // The value of key, one of StoredSettings, as its type; its default when absent or unreadable.
    QVariant Value(const QString &key) const;
    void SetValue(const QString &key, const QVariant &value);
    // Sets the keys and writes the store once, or not at all when every value is already there.
    void SetValues(const QVariantMap &values);

    int NumberFormat() const { return m_numberFormat; }
    void LoadNumberFormat();
    void SetNumberFormat(int format);

private:
    QString m_location;
    int m_numberFormat = DecimalFormat;
};
