#pragma once

#include <QString>

class QAbstractItemView;
class QLineEdit;
class QObject;
class QPropertyAnimation;
class QTableWidgetItem;
class QWidget;

// Lets `edit` accept only text that is, or can still become, a dotted IPv4 address
// of four decimal octets (leading zeros allowed).
void SetIpValidator(QLineEdit *edit);

// `value` in the current number format: decimal, or lower-case hexadecimal without
// prefix; "Err" for an unknown format.
QString FormatNumber(int value);
QString FormatNumber(int value, int format);

// A selectable, enabled, read-only item, bold or normal; the caller owns it.
QTableWidgetItem *MakeTableItem(const QString &text, bool bold);

// Row of the first selected whole row of `view`, -1 without one.
int SelectedRow(QAbstractItemView *view);

// Gives `target` a fresh opacity effect (dropping its previous one) and returns an
// animation of it from `from` to `to`, eased out, owned by `parent` and not yet started.
QPropertyAnimation *MakeOpacityFade(QWidget *target, qreal from, qreal to, int durationMs,
                                    QObject *parent);
