#include "uiutils.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRegExp>
#include <QRegExpValidator>
#include <QTableWidgetItem>
#include <QVector>

#include "ui/settings.h"

namespace {

const QString OctetExpression = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");

constexpr int DecimalFormat = 0;
constexpr int HexadecimalFormat = 1;

QString Ipv4Expression()
{
    QString expression = QLatin1Char('^') + OctetExpression;
    for (int i = 0; i < 3; ++i)
        expression += QStringLiteral("\\.") + OctetExpression;
    return expression + QLatin1Char('$');
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

void SetIpValidator(QLineEdit *edit)
{
    edit->setValidator(new QRegExpValidator(QRegExp(Ipv4Expression()), edit));
}

std::optional<std::array<quint8, 4>> ParseIpv4(const QString &text)
{
    const QVector<QStringRef> parts = text.splitRef(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<quint8, 4> octets{};
    for (int i = 0; i < 4; ++i) {
        const QStringRef &part = parts.at(i);
        if (part.isEmpty() || part.size() > 3
            || !std::all_of(part.begin(), part.end(), IsAsciiDigit))
            return std::nullopt;
        const int value = part.toInt(nullptr, 10);
        if (value > 255)
            return std::nullopt;
        octets[static_cast<size_t>(i)] = static_cast<quint8>(value);
    }
    return octets;
}

QHostAddress Ipv4Address(const QString &text)
{
    const auto octets = ParseIpv4(text);
    if (!octets)
        return QHostAddress();
    quint32 address = 0;
    for (quint8 octet : *octets)
        address = (address << 8) | octet;
    return QHostAddress(address);
}

QString FormatNumber(int value)
{
    return FormatNumber(value, NumberFormat());
}

QString FormatNumber(int value, int format)
{
    switch (format) {
    case DecimalFormat:
        return QString::number(value, 10);
    case HexadecimalFormat:
        // QString::number writes a negative value as 64-bit two's complement in base 16.
        if (value < 0)
            return QLatin1Char('-') + QString::number(-static_cast<qint64>(value), 16);
        return QString::number(value, 16);
    default:
        return QStringLiteral("Err");
    }
}

QTableWidgetItem *MakeTableItem(const QString &text, bool bold)
{
    auto *item = new QTableWidgetItem(text);
    QFont font;
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setFont(font);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

int SelectedRow(QAbstractItemView *view)
{
    const QItemSelectionModel *selection = view ? view->selectionModel() : nullptr;
    if (!selection || !selection->hasSelection())
        return -1;
    const QModelIndexList rows = selection->selectedRows(0);
    return rows.isEmpty() ? -1 : rows.first().row();
}
