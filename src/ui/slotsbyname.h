#pragma once

class QObject;

// What QMetaObject::connectSlotsByName does: each slot on_<object>_<signal> of `receiver` is
// connected to that signal of its child (or itself) of that name. Qt compares every slot with
// every child; a form of a thousand widgets and two hundred slots takes this lookup instead.
void ConnectSlotsByName(QObject *receiver);
