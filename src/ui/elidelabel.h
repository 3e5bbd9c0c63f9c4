#pragma once

#include <QLabel>

// Label that can elide a text too wide for it; with Qt::ElideNone it is a
// plain label.
class ElideLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(Qt::TextElideMode elideMode READ elideMode WRITE setElideMode)

public:
    explicit ElideLabel(QWidget *parent = nullptr);

    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);

    // The text as painted: elided to the contents width unless the mode is none.
    QString DisplayedText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_elideMode = Qt::ElideNone;
};
