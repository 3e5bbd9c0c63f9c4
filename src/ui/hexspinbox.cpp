#include "hexspinbox.h"

#include <cstdlib>

HexSpinBox::HexSpinBox(QWidget *parent)
    : QSpinBox(parent)
{}

void HexSpinBox::SetHex(bool hex)
{
    m_hex = hex;
    setPrefix(hex ? QStringLiteral("0x") : QString());
    setDisplayIntegerBase(hex ? 16 : 10);
    update();
}

bool HexSpinBox::IsHex() const
{
    return m_hex;
}

QString HexSpinBox::textFromValue(int value) const
{
    if (!m_hex)
        return QSpinBox::textFromValue(value);
    const int base = displayIntegerBase();
    const int digits = QString::number(std::abs(static_cast<qint64>(maximum())), base).size();
    const QString magnitude = QString::number(std::abs(static_cast<qint64>(value)), base)
                                  .rightJustified(digits, QLatin1Char('0'))
                                  .toUpper();
    return value < 0 ? QLatin1Char('-') + magnitude : magnitude;
}
