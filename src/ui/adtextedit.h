#pragma once

#include <array>

#include <QColor>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

// Editor of the advertising text: a line edit that paints its text wrapped over as many lines
// as it needs, shows the display's special characters (U+0081 to U+008C) as images and
// counts its length against its maximum.
class AdTextEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QColor counterColorNormal READ counterColorNormal WRITE setCounterColorNormal)
    Q_PROPERTY(QColor counterColorAlert READ counterColorAlert WRITE setCounterColorAlert)
    Q_PROPERTY(QColor counterColorMax READ counterColorMax WRITE setCounterColorMax)

public:
    static constexpr int FirstSpecial = 0x81;
    static constexpr int LastSpecial = 0x8C;
    static constexpr int SpecialCount = LastSpecial - FirstSpecial + 1;

    explicit AdTextEdit(QWidget *parent = nullptr);

    void InsertChar(int code);

    int CursorPositionAt(int x, int y) const;
    // The text as wrapped by the last layout.
    QStringList Lines() const { return m_lines; }
    int LineHeight() const;
    int CharWidth(QChar c) const;
    QString CounterText() const;
    QColor CounterColor() const;
    static bool IsSpecial(QChar c);
    static QString SpecialPath(int code);
    // The text with each special character as the character its image shows (an arrow, "£",
    // "€", the pause sign), one for one, so that offsets stay; and back.
    static QString ShownText(QString text);
    static QString FromShownText(QString text);

    QColor counterColorNormal() const { return m_counterColorNormal; }
    void setCounterColorNormal(const QColor &color) { m_counterColorNormal = color; }
    QColor counterColorAlert() const { return m_counterColorAlert; }
    void setCounterColorAlert(const QColor &color) { m_counterColorAlert = color; }
    QColor counterColorMax() const { return m_counterColorMax; }
    void setCounterColorMax(const QColor &color) { m_counterColorMax = color; }

public slots:
    void onTextChanged(const QString &text);

private slots:
    void on_timerCursorFlashing_timeout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    void DrawCounter(QPainter *painter);
    void RetintPixmaps();

private:
    void DrawCaret(QPainter &painter, int x, int y);

    bool m_selecting = false;
    bool m_caretVisible = false;
    QTimer m_timerCursorFlashing;
    int m_selectionAnchor = -1;
    int m_dragPosition = -1;
    QStringList m_lines;
    std::array<QPixmap, SpecialCount> m_specialPixmaps;
    QColor m_counterColorNormal;
    QColor m_counterColorAlert;
    QColor m_counterColorMax;
};
