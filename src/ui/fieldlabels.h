#pragma once

#include <QList>

class QLabel;
class QWidget;

// The labels that stand for a field on the screen: those whose buddy it is, and those whose
// buddy shares the field's row of the same grid (a setting row with a value in each column,
// gross and net), so that each value of the row is read with the row's label.
QList<QLabel *> FieldLabels(QWidget *field);
