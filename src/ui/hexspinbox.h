#pragma once

#include <QSpinBox>

// Spin box that can show its value in hexadecimal with a "0x" prefix and
// leading zeros up to the width of its maximum.
class HexSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit HexSpinBox(QWidget *parent = nullptr);

    void SetHex(bool hex);
    bool IsHex() const;

    QString textFromValue(int value) const override;

private:
    bool m_hex = true;
};
