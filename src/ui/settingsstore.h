#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

#include "ui/settings.h"

// The program's settings store at one location, the one door to its keys. Each operation opens
// the store, reads or writes and lets it go, so Qt's own locking and merging keep two running
// instances (and two store objects) from losing each other's keys; a key is written only when
// its value changes. It also holds the number format in force, which is read once and then set
// through it. main makes the program's one and hands it on: the parts that share it share its
// number format.
class SettingsStore
{
public:
    explicit SettingsStore(const QString &location = SettingsPath);
    virtual ~SettingsStore() = default;
    Q_DISABLE_COPY_MOVE(SettingsStore)

    // A fresh settings object on the location; let it go as soon as the value is read or written.
    std::unique_ptr<QSettings> Open() const;

    // The value of key, one of StoredSettings, as its type; its default when absent or unreadable.
    QVariant Value(const QString &key) const;
    // Every single key written goes through here (virtual for the tests that watch the writes).
    virtual void SetValue(const QString &key, const QVariant &value);
    // Sets the keys and writes the store once, or not at all when every value is already there.
    void SetValues(const QVariantMap &values);

    int NumberFormat() const { return m_numberFormat; }
    void LoadNumberFormat();
    void SetNumberFormat(int format);

    // Start-up: the interface language in English, its translator installed; 0 is stored only
    // when nothing is.
    void InitLanguage();
    // A language chosen while the program runs: its translator and the stored choice.
    void SetLanguage(int language);

    // The folder the file dialogs start in. Start-up makes the documents folder and stores it
    // when no folder is stored; "" when none is stored.
    void InitLastPath();
    // What a start stores, in one write: the last folder and the language when none is stored,
    // and the theme in force. A first start syncs the store to disk once, not once a key.
    void StoreStartValues(int theme);
    QString LastPath() const;
    void SetLastPath(const QString &folder);
    // Stores the folder part of a file path; only "/" separates folders here, as Qt hands
    // paths out.
    void SetLastPathFromFile(const QString &filePath);

private:
    QString m_location;
    int m_numberFormat = DecimalFormat;
};
