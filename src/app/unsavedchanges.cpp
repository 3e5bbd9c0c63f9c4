/*
 * Folds the undo stack, an open macro and the recovered flag into one state, and signals when that
 * state flips.
 */
#include "app/unsavedchanges.h"

#include <QUndoStack>

#include "editor/widgetmarkeredit.h"

UnsavedChanges::UnsavedChanges(const WidgetMarkerEdit &editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
{
    const QUndoStack *stack = &editor.UndoStack();
    // A macro's first keystroke shows only as canUndoChanged, the others only as Edited.
    connect(stack, &QUndoStack::indexChanged, this, &UnsavedChanges::Update);
    connect(stack, &QUndoStack::canUndoChanged, this, &UnsavedChanges::Update);
    connect(&editor, &WidgetMarkerEdit::Edited, this, [this] {
        // First, so that UnsavedChanged(true) goes out before the first Changed.
        Update();
        if (m_unsaved)
            emit Changed();
    });
}

bool UnsavedChanges::IsUnsaved() const
{
    return m_recovered || m_editor.InMacro() || m_editor.CanUndo();
}

void UnsavedChanges::SetRecovered()
{
    m_recovered = true;
    Update();
}

void UnsavedChanges::SetSaved()
{
    // Drops the recovered flag alone: a stack that can still undo keeps the state unsaved.
    m_recovered = false;
    Update();
}

void UnsavedChanges::Update()
{
    const bool unsaved = IsUnsaved();
    if (unsaved == m_unsaved)
        return;
    // Stored before the signal, so a slot that leads back here finds nothing new to report.
    m_unsaved = unsaved;
    emit UnsavedChanged(unsaved);
}
