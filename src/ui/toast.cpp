#include "toast.h"
#include "ui_toast.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPauseAnimation>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyleOption>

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

// Whether the widget paints every pixel of its own, as the themes' toast bodies do.
bool PaintsOpaque(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_StyledBackground) && widget->palette().window().isOpaque();
}

} // namespace

Toast::Toast(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::Toast>())
{
    InstallAccessibleFactories();
    m_ui->setupUi(this);
    m_ui->label->installEventFilter(this);
    m_ui->icon->installEventFilter(this);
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
    // Read as written, without the breaks.
    m_ui->label->setAccessibleName(text);
    // A fade repaints the toast at its next frame anyway: the label takes the text then, not
    // now with a repaint of its own, which would paint the window beneath the toast again.
    m_textPending = true;
    if (!IsFading())
        ShowText();
}

void Toast::SetIcon(const QPixmap &pixmap)
{
    m_ui->icon->SetPixmap(pixmap);
    RenderAnew();
}

bool Toast::IsClosing() const
{
    return m_closing;
}

void Toast::FadeIn()
{
    StartFade(0.0, 1.0, m_fadeInMs, &Toast::FadeInFinished);
}

void Toast::FadeOut()
{
    m_closing = true;
    m_holding = false;
    StartFade(1.0, 0.0, m_fadeOutMs, &Toast::FadeOutFinished);
}

void Toast::Close()
{
    FadeOut();
}

bool Toast::Replace(const QString &text)
{
    if (m_closing)
        return false;
    if (m_holding)
        PaintDirectly();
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
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        RenderAnew();
        UpdateLabelOpacity();
    }
}

bool Toast::eventFilter(QObject *watched, QEvent *event)
{
    // Laid out anew after the rendering (a message of another length), the parts are
    // repainted where they now lie: from a new rendering.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_fade)
        m_fade->Discard();
    // Drawn alone, the opaque label paints over what was there before: the body's background
    // first, as the body paints it.
    QLabel *label = m_ui->label;
    if (watched == label && event->type() == QEvent::Paint
        && label->testAttribute(Qt::WA_OpaquePaintEvent)) {
        QWidget *body = m_ui->wdtBody;
        QPainter painter(label);
        painter.translate(-label->pos());
        QStyleOption option;
        option.initFrom(body);
        body->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, body);
    }
    return QWidget::eventFilter(watched, event);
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
    // On the animations' clock, as the fades. Parented to the toast, as every phase, so that
    // a phase never outlives it.
    StartPhase(new QPauseAnimation(m_showMs, this), &Toast::HoldFinished);
}

void Toast::StartFade(qreal from, qreal to, int durationMs, void (Toast::*next)())
{
    if (!m_fade) {
        // Owned by the body, which deletes it with itself or when it is taken off.
        m_fade = new FadeEffect(m_ui->wdtBody);
        m_fade->setOpacity(from);
        m_ui->wdtBody->setGraphicsEffect(m_fade);
        UpdateLabelOpacity();
    }
    QPropertyAnimation *fade = MakeOpacityFade(m_fade, from, to, durationMs, this);
    // Each frame of the fade shows a text given since the last.
    connect(fade, &QPropertyAnimation::valueChanged, this, &Toast::ShowText);
    StartPhase(fade, next);
}

void Toast::StartPhase(QAbstractAnimation *phase, void (Toast::*next)())
{
    if (m_phase) {
        disconnect(m_phase, nullptr, this, nullptr);
        m_phase->stop();
    }
    m_phase = phase;
    ShowText();
    connect(m_phase, &QAbstractAnimation::finished, this, next);
    m_phase->start(QAbstractAnimation::DeleteWhenStopped);
}

bool Toast::IsFading() const
{
    return m_phase && !m_holding;
}

void Toast::ShowText()
{
    if (!m_textPending)
        return;
    m_textPending = false;
    m_ui->label->setText(Breakable(m_text));
    RenderAnew();
}

void Toast::PaintDirectly()
{
    // Held, the toast is fully opaque and its effect only costs: through it, a new message
    // renders the whole toast again and repaints the window beneath it.
    if (!m_fade)
        return;
    m_ui->wdtBody->setGraphicsEffect(nullptr);
    m_fade = nullptr;
    UpdateLabelOpacity();
}

void Toast::UpdateLabelOpacity()
{
    // Qt draws an opaque widget alone, without what lies beneath it; inside an effect it never
    // does. The label then paints the body's background itself.
    m_ui->label->setAttribute(Qt::WA_OpaquePaintEvent, !m_fade && PaintsOpaque(m_ui->wdtBody));
}

void Toast::RenderAnew()
{
    // Painted directly, a changed widget repaints itself.
    if (!m_fade)
        return;
    // A fade's next frame comes anyway and draws the new rendering; one asked for now would
    // repaint the window beneath the toast once more.
    if (IsFading())
        m_fade->Discard();
    else
        m_fade->Invalidate();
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
