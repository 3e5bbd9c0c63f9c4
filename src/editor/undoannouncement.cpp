#include "undoannouncement.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/datachangecommand.h"
#include "editor/fieldbindings.h"
#include "model/protocol.h"
#include "ui/fieldlabels.h"
#include "ui/widgettoaster.h"

namespace {

// A text as it is read aloud: an empty field says so.
QString Read(const QString &text)
{
    return text.isEmpty() ? UndoAnnouncement::tr("empty") : text;
}

QString withoutColon(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

UndoAnnouncement::UndoAnnouncement(const FieldBindings &bindings)
    : m_bindings(bindings)
{}

QString UndoAnnouncement::Text(Step step, const QUndoCommand &command) const
{
    const DataChangeCommand *change = DataChangeCommand::Naming(command);
    if (!change)
        return QString();
    QWidget *widget = m_bindings.WidgetOf(change->Field(), change->Marker());
    QString name = widget ? Label(widget) : QString();
    if (name.isEmpty())
        name = Protocol::ItemName(change->Marker());
    const QString value = widget ? Shown(widget) : QString();
    if (step == Step::Undo)
        return value.isEmpty() ? tr("Undo: %1").arg(name) : tr("Undo: %1, %2").arg(name, value);
    return value.isEmpty() ? tr("Redo: %1").arg(name) : tr("Redo: %1, %2").arg(name, value);
}

void UndoAnnouncement::Announce(Step step, const QUndoCommand &command) const
{
    const QString text = Text(step, command);
    if (!text.isEmpty())
        WidgetToaster::Replace(text, ToastInformation);
}

QString UndoAnnouncement::Shown(const QWidget *widget)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return Read(combo->currentText());
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return Read(spin->text());
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return Read(edit->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->isChecked() ? tr("checked") : tr("not checked");
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(widget))
        return QString::number(slider->value());
    // A byte picker's value, a counting field's text.
    if (const QWidget *proxy = widget->focusProxy())
        return Shown(proxy);
    if (const auto *edit = widget->findChild<const QLineEdit *>())
        return Read(edit->text());
    return QString();
}

QString UndoAnnouncement::Label(QWidget *widget)
{
    for (const QWidget *named = widget; named; named = named->focusProxy()) {
        if (!named->accessibleName().isEmpty())
            return withoutColon(named->accessibleName());
    }
    const QList<QLabel *> labels = FieldLabels(widget);
    return labels.isEmpty() ? QString() : withoutColon(labels.first()->text());
}
