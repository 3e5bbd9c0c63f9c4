#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

class FadeEffect;
class QAbstractAnimation;

namespace Ui {
class Toast;
}

// One short message with an icon: fades in, stays a while, fades out by itself;
// a click closes it at once.
class Toast : public QWidget
{
    Q_OBJECT

public:
    explicit Toast(QWidget *parent = nullptr);
    ~Toast() override;

    QString Text() const;
    void SetText(const QString &text);
    void SetIcon(const QPixmap &pixmap);
    bool IsClosing() const;

    void FadeIn();
    void FadeOut();
    void Close();
    // Shows text in place of the message, told to a screen reader as a new toast's would be,
    // and stays its full time again; false, changing nothing, once the toast is fading out.
    bool Replace(const QString &text);

signals:
    void Disappeared(Toast *toast);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Announces the message to a screen reader as it appears.
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Of the label and the icon: paints the body's background beneath the label while the
    // label is drawn alone, and drops a rendering that shows them where they no longer lie.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The phase after the fade-in: full opacity for showMs.
    void Hold();
    // Tells a screen reader of the message as of a toast that has just appeared.
    void Announce();
    // A fade of the toast's one effect, which renders the toast once and fades that rendering.
    void StartFade(qreal from, qreal to, int durationMs, void (Toast::*next)());
    // Replaces the running phase by `phase`; the old phase ends without its follow-up. `next`
    // runs when the new one finishes.
    void StartPhase(QAbstractAnimation *phase, void (Toast::*next)());
    // Draws the toast without its effect from now until the next fade, so that a new message
    // repaints the label alone.
    void PaintDirectly();
    // Painted directly over a body that paints every pixel, the label is opaque, so that a new
    // text repaints it alone.
    void UpdateLabelOpacity();
    // What the toast shows has changed: the rendering that the fades draw is made anew.
    void RenderAnew();
    // Whether the running phase is a fade, whose next frame repaints the toast.
    bool IsFading() const;
    // Gives the label a text set since it last took one.
    void ShowText();
    void FadeInFinished();
    void HoldFinished();
    void FadeOutFinished();

    std::unique_ptr<Ui::Toast> m_ui;
    // As given; the label shows it with line breaks allowed inside long words.
    QString m_text;
    int m_fadeInMs = 500;
    int m_showMs = 3000;
    int m_fadeOutMs = 300;
    bool m_closing = false;
    bool m_holding = false;
    // The label does not show m_text yet.
    bool m_textPending = false;
    // None while the toast is painted directly.
    FadeEffect *m_fade = nullptr;
    QPointer<QAbstractAnimation> m_phase;
};
