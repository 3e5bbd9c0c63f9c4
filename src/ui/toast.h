#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

class FadeEffect;
class QPropertyAnimation;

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

private:
    // The phase after the fade-in: full opacity for showMs.
    void Hold();
    // Tells a screen reader of the message as of a toast that has just appeared.
    void Announce();
    // Replaces the running phase by a new fade of the toast's one effect, which renders the
    // toast once and fades that rendering; the old phase ends without its follow-up. `next`
    // runs when the new one finishes.
    void StartPhase(qreal from, qreal to, int durationMs, void (Toast::*next)());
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
    FadeEffect *m_fade;
    QPointer<QPropertyAnimation> m_phase;
};
