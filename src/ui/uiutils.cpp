#include "uiutils.h"

#include <QAbstractItemView>
#include <QHash>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStyle>
#include <QTableWidgetItem>
#include <QVector>
#include <QWidget>

#include "model/ipv4text.h"
#include "ui/fadeeffect.h"
#include "ui/settings.h"
#include "ui/settingsstore.h"

void SetIpValidator(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(Ipv4Expression()), edit));
}

QString FormatNumber(int value, int format)
{
    switch (format) {
    case DecimalFormat:
        return QString::number(value, 10);
    case HexadecimalFormat:
        // QString::number writes a negative value as 64-bit two's complement in base 16.
        if (value < 0)
            return QLatin1Char('-') + QString::number(-static_cast<qint64>(value), 16);
        return QString::number(value, 16);
    default:
        return QStringLiteral("Err");
    }
}

QTableWidgetItem *MakeTableItem(const QString &text, bool bold)
{
    auto *item = new QTableWidgetItem(text);
    QFont font;
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

int SelectedRow(QAbstractItemView *view)
{
    const QItemSelectionModel *selection = view ? view->selectionModel() : nullptr;
    if (!selection || !selection->hasSelection())
        return -1;
    const QModelIndexList rows = selection->selectedRows(0);
    return rows.isEmpty() ? -1 : rows.first().row();
}

QIcon SharedIcon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return *it;
}

QPropertyAnimation *MakeOpacityFade(QWidget *target, qreal from, qreal to, int durationMs,
                                    QObject *parent)
{
    auto *effect = new FadeEffect(target);
    target->setGraphicsEffect(effect);
    return MakeOpacityFade(effect, from, to, durationMs, parent);
}

QPropertyAnimation *MakeOpacityFade(QGraphicsOpacityEffect *effect, qreal from, qreal to,
                                    int durationMs, QObject *parent)
{
    auto *animation = new QPropertyAnimation(effect, "opacity", parent);
    animation->setDuration(durationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutSine);
    return animation;
}

void ShowAsDefaultButton(QPushButton *chosen, const QList<QPushButton *> &buttons)
{
    const char *const look = "DefaultAction";
    for (QPushButton *each : buttons) {
        const bool isDefault = each == chosen;
        if (each->property(look).toBool() == isDefault)
            continue;
        each->setProperty(look, isDefault);
        // The style sheet reads the property when the button is polished.
        each->style()->unpolish(each);
        each->style()->polish(each);
    }
}

void SetAccessibleName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void SetAccessibleDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}
