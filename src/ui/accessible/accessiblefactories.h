#pragma once

class QObject;

// Installs the program's screen-reader interfaces once: overlays as dialogs, the frame
// view's parts, the byte grid and its popup, containers that list only what can be on the
// screen, combo boxes with their labels and values, line edits read to their end, toasts as
// notifications, messages by lines and choice bars as radio buttons. Before the first widget
// they serve is made: Qt keeps the interface it first gave.
void InstallAccessibleFactories();

// Whether object is a spin box's own edit, which has no interface: a reader reads it through
// the spin box, as Qt's own factory has it, and one of its own would tell the reader of the
// text that the box selects on arrival and drops on leaving.
bool IsSpinBoxEdit(const QObject *object);

// Drops the interface that Qt made for object before it was marked for one of the program's,
// so that the next look gets the program's, under another id: a reader meets it anew.
void RenewAccessible(QObject *object);
