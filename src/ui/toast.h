#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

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

signals:
    void Disappeared(Toast *toast);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Announces the message to a screen reader as it appears.
    void showEvent(QShowEvent *event) override;

private:
    // The phase after the fade-in: full opacity for showMs.
    void Hold();
    // Replaces the running phase by a fade of a fresh opacity effect; the old
    // phase ends without its follow-up. `next` runs when the new one finishes.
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
    QPointer<QPropertyAnimation> m_phase;
};
