#include "toast.h"
#include "ui_toast.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>

#include "ui/accessible/accessiblefactories.h"
#include "ui/fadeeffect.h"
#include "ui/uiutils.h"

namespace {

// An interface that only holds an id: no reader reaches it.
class IdHolder : public QAccessibleObject
{
public:
    using QAccessibleObject::QAccessibleObject;
    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return QString(); }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }
};

// How many faded-out toasts a screen reader may still read (see FadeOutFinished).
constexpr int SpentKept = 5;

// Runs of this many characters without a break get one, so no word outgrows the toast.
constexpr int LongRun = 20;

// The label wraps at spaces only, so a path or name wider than the toast would be cut off and
// the reason after it never seen: zero-width spaces after path separators and within long runs
// let a line break there too.
QString Breakable(const QString &text)
{
    const QChar breakHere(0x200B);
    QString shown;
    shown.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\')
                               || c == QLatin1Char('.') || c == QLatin1Char('_');
        if ((separator || run >= LongRun) && !c.isHighSurrogate()) {
            shown += breakHere;
            run = 0;
        }
    }
    return shown;
}

} // namespace

Toast::Toast(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Toast>())
{
    InstallAccessibleFactories();
    m_ui->setupUi(this);
    // Owned by the body, which deletes it with itself.
    m_fade = new FadeEffect(m_ui->wdtBody);
    m_fade->setOpacity(0.0);
    m_ui->wdtBody->setGraphicsEffect(m_fade);
}

Toast::~Toast()
{
    // Qt gives the id freed last to the next interface made, and a reader that keeps an
    // object's role by its id would take that one for this notification and read it aloud:
    // the next id is moved past those of this toast and its parts while they still hold theirs.
    if (!QAccessible::isActive())
        return;
    // Its interface goes with it, and it with the application.
    static QPointer<QObject> holder;
    static QAccessible::Id held = 0;
    if (!holder) {
        holder = new QObject(QCoreApplication::instance());
        held = 0;
    }
    if (held != 0)
        QAccessible::deleteAccessibleInterface(held);
    held = QAccessible::registerAccessibleInterface(new IdHolder(holder));
}

QString Toast::Text() const
{
    return m_text;
}

void Toast::SetText(const QString &text)
{
    m_text = text;
    m_ui->label->setText(Breakable(text));
    // Read as written, without the breaks.
    m_ui->label->setAccessibleName(text);
    m_fade->Invalidate();
}

void Toast::SetIcon(const QPixmap &pixmap)
{
    m_ui->icon->SetPixmap(pixmap);
    m_fade->Invalidate();
}

bool Toast::IsClosing() const
{
    return m_closing;
}

void Toast::FadeIn()
{
    StartPhase(0.0, 1.0, m_fadeInMs, &Toast::FadeInFinished);
}

void Toast::FadeOut()
{
    m_closing = true;
    m_holding = false;
    StartPhase(1.0, 0.0, m_fadeOutMs, &Toast::FadeOutFinished);
}

void Toast::Close()
{
    FadeOut();
}

bool Toast::Replace(const QString &text)
{
    if (m_closing)
        return false;
    SetText(text);
    if (m_holding)
        Hold();
    // Not yet on screen: its showing tells the new text.
    if (isVisible())
        Announce();
    return true;
}

void Toast::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->pos()) && !m_closing)
        FadeOut();
}

void Toast::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void Toast::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new theme: the rendering being faded shows the old one.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        m_fade->Invalidate();
}

void Toast::Announce()
{
    // The name first, so that a reader that keeps names reads the new one; then the showing
    // that a reader speaks a notification on, and the alert of the Windows readers.
    for (QAccessible::Event type :
         {QAccessible::NameChanged, QAccessible::ObjectShow, QAccessible::Alert}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
}

void Toast::Hold()
{
    m_holding = true;
    StartPhase(1.0, 1.0, m_showMs, &Toast::HoldFinished);
}

void Toast::StartPhase(qreal from, qreal to, int durationMs, void (Toast::*next)())
{
    if (m_phase) {
        disconnect(m_phase, nullptr, this, nullptr);
        m_phase->stop();
    }
    // Parented to the toast, so that a phase never outlives it.
    m_phase = MakeOpacityFade(m_fade, from, to, durationMs, this);
    connect(m_phase, &QPropertyAnimation::finished, this, next);
    m_phase->start(QAbstractAnimation::DeleteWhenStopped);
}

void Toast::FadeInFinished()
{
    if (!m_closing)
        Hold();
}

void Toast::HoldFinished()
{
    m_holding = false;
    if (!m_closing)
        FadeOut();
}

void Toast::FadeOutFinished()
{
    emit Disappeared(this);
    if (!QAccessible::isActive()) {
        deleteLater();
        return;
    }
    // A screen reader that has fallen behind reads a notification's text only when it comes to
    // it, and a deleted toast has none: the last few toasts to fade out stay, hidden, for it.
    hide();
    static QList<QPointer<Toast>> spent;
    spent.removeAll(QPointer<Toast>());
    spent.append(this);
    while (spent.size() > SpentKept)
        spent.takeFirst()->deleteLater();
}
