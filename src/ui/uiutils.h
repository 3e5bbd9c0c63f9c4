#pragma once

#include <QList>
#include <QString>

class QAbstractItemView;
class QIcon;
class QLineEdit;
class QGraphicsOpacityEffect;
class QObject;
class QPropertyAnimation;
class QPushButton;
class QTableWidgetItem;
class QWidget;

// Lets `edit` accept only text that is, or can still become, a dotted IPv4 address
// of four decimal octets (leading zeros allowed).
void SetIpValidator(QLineEdit *edit);

// `value` in the number format: decimal, or lower-case hexadecimal without prefix; "Err" for
// an unknown format.
QString FormatNumber(int value, int format);

// A selectable, enabled, read-only item, bold or normal; the caller owns it.
QTableWidgetItem *MakeTableItem(const QString &text, bool bold);

// Row of the first selected whole row of `view`, -1 without one.
int SelectedRow(QAbstractItemView *view);

// The icon at `path`, read once: every data-list row shows the same few icons, and a QIcon
// made from a path reads and decodes its file again each time.
QIcon SharedIcon(const QString &path);

// Gives `target` a fresh opacity effect (dropping its previous one) and returns an
// animation of it from `from` to `to`, eased out, owned by `parent` and not yet started.
QPropertyAnimation *MakeOpacityFade(QWidget *target, qreal from, qreal to, int durationMs,
                                    QObject *parent);
// The same fade of an effect that the widget keeps.
QPropertyAnimation *MakeOpacityFade(QGraphicsOpacityEffect *effect, qreal from, qreal to,
                                    int durationMs, QObject *parent);

// Qt tells a screen reader of every new name or description, changed or not, and a reader
// flooded with such news drops what else came with it, the program's notifications too:
// these set the text only when it differs.
void SetAccessibleName(QWidget *widget, const QString &name);
void SetAccessibleDescription(QWidget *widget, const QString &description);

// Gives `chosen` the default button's look (the style sheets' "DefaultAction" property) and
// takes it from the other `buttons`: the button that Enter would press looks it.
void ShowAsDefaultButton(QPushButton *chosen, const QList<QPushButton *> &buttons);
