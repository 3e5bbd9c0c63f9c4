#pragma once

#include <QObject>

class WidgetMarkerEdit;

// Whether the editor's profile holds changes that its file does not: the undo stack can undo,
// a field's keystrokes are still gathered into one change, or the profile came back from a
// recovery copy and was not saved since. Exactly when the question about unsaved changes asks.
class UnsavedChanges : public QObject
{
    Q_OBJECT

public:
    explicit UnsavedChanges(const WidgetMarkerEdit &editor, QObject *parent = nullptr);

    bool IsUnsaved() const;
    // The editor's profile came back from a recovery copy: unsaved, with nothing to undo.
    void SetRecovered();
    // The editor's profile was saved, or another one replaced it.
    void SetSaved();

signals:
    void UnsavedChanged(bool unsaved);
    // The profile changed while it is unsaved.
    void Changed();

private:
    void Update();

    const WidgetMarkerEdit &m_editor;
    bool m_recovered = false;
    bool m_unsaved = false;
};
