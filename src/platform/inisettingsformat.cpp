#include "inisettingsformat.h"

#include <algorithm>

#include <QDataStream>
#include <QFileDevice>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTextCodec>

#include "platform/logging.h"

// The rules are QSettings::IniFormat's (Qt 5): percent-escaped keys with "\" for "/",
// [General] for keys without a group, C-style escapes in values, quotes where a value holds
// ";", "," or "=" or starts or ends with a blank, "@" markers for byte arrays and other types.

namespace Platform {

namespace {

// As QSettings' own INI writer ends its lines.
#ifdef Q_OS_WIN
constexpr char LineEnd[] = "\r\n";
#else
constexpr char LineEnd[] = "\n";
#endif

const char HexDigits[] = "0123456789ABCDEF";

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

uint digitValue(char c)
{
    return uint(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

void escapeKey(const QString &key, QByteArray &out)
{
    for (int i = 0; i < key.size(); ++i) {
        const ushort c = key.at(i).unicode();
        // A "\" right before the "=" would escape it and lose the line (Qt's own writer does
        // that to a key of a hand-written file that ends in a slash).
        if (c == '/' && i + 1 < key.size()) {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                   || c == '_' || c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += HexDigits[c / 16];
            out += HexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += HexDigits[(c >> shift) & 0xF];
        }
    }
}

QString unescapeKey(const QByteArray &data, int from, int to)
{
    QString key;
    int i = from;
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            key += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c != '%' || i == to - 1) {
            key += QLatin1Char(c);
            ++i;
            continue;
        }
        int first = i + 1;
        int digits = 2;
        if (data.at(first) == 'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const int code = first + digits <= to ? data.mid(first, digits).toInt(&ok, 16) : 0;
        if (!ok) {
            key += QLatin1Char('%');
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

void escapeString(const QString &text, QByteArray &out)
{
    const int start = out.size();
    bool quote = false;
    bool escapeNextIfHex = false;
    for (const QChar qc : text) {
        const ushort c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        // "\x" takes every hex digit that follows it, so a digit after one is escaped too.
        if (escapeNextIfHex && c < 0x80 && isHex(char(c))) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escapeNextIfHex = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || c >= 0x7F) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHex = true;
            } else {
                out += char(c);
            }
        }
    }
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.endsWith(' ')))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString variantToString(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes.constData(), bytes.size())
               + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize size = value.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(size.width()).arg(size.height());
    }
    case QMetaType::QPoint: {
        const QPoint point = value.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(point.x()).arg(point.y());
    }
    default: {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        return QStringLiteral("@Variant(") + QString::fromLatin1(bytes.constData(), bytes.size())
               + QLatin1Char(')');
    }
    }
}

// The numbers of "@Rect(...)", "@Size(...)" and "@Point(...)" as QSettings counts them: a blank
// ends one, and so does every ")", though the text after a ")" inside still adds to the number
// it ended.
QStringList typeArguments(const QString &text, int open)
{
    QStringList arguments;
    QString current;
    for (int i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(')')) {
            arguments.append(current);
        } else if (c == QLatin1Char(' ')) {
            arguments.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return arguments;
}

QVariant stringToVariant(const QString &text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return text;
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return text.midRef(11, text.size() - 12).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return text.mid(8, text.size() - 9);
        const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
        if (dateTime || text.startsWith(QLatin1String("@Variant("))) {
            QByteArray bytes = text.midRef(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
        const int open = text.indexOf(QLatin1Char('('));
        const QStringRef kind = text.leftRef(open);
        const QStringList numbers = typeArguments(text, open);
        const auto number = [&](int i) { return numbers.at(i).toInt(); };
        if (kind == QLatin1String("@Rect") && numbers.size() == 4)
            return QRect(number(0), number(1), number(2), number(3));
        if (kind == QLatin1String("@Size") && numbers.size() == 2)
            return QSize(number(0), number(1));
        if (kind == QLatin1String("@Point") && numbers.size() == 2)
            return QPoint(number(0), number(1));
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.mid(1);
    return text;
}

void chopTrailingBlanks(QString &text, int limit)
{
    int end = text.size();
    while (end > limit
           && (text.at(end - 1) == QLatin1Char(' ') || text.at(end - 1) == QLatin1Char('\t')))
        --end;
    text.truncate(end);
}

// A value: quotes, escapes and top-level commas (a list) as QSettings reads them. Its bytes
// are Latin-1, or UTF-8 in a file that starts with the UTF-8 mark.
QVariant unescapeValue(const QByteArray &data, int from, int to, const QTextCodec *codec)
{
    static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                      {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                      {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // Empty but not null, as QSettings has it; later items of a list start null.
    QString current = QStringLiteral("");
    QStringList list;
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    const auto skipBlanks = [&] {
        while (i < to && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    int chopLimit = 0;
    while (i < to) {
        const char c = data.at(i);
        if (c == '\\') {
            // A lone backslash at the end still keeps the blanks before it, as in QSettings.
            chopLimit = current.size();
            if (++i >= to)
                break;
            const char e = data.at(i++);
            bool done = false;
            for (const auto &escape : escapes) {
                if (e == escape[0]) {
                    current += QLatin1Char(escape[1]);
                    done = true;
                    break;
                }
            }
            const bool hex = e == 'x' && i < to && isHex(data.at(i));
            if (!done && (hex || (e >= '0' && e <= '7'))) {
                // As many digits as follow, like QSettings.
                const uint base = hex ? 16 : 8;
                uint code = hex ? 0 : digitValue(e);
                while (i < to
                       && (hex ? isHex(data.at(i)) : (data.at(i) >= '0' && data.at(i) <= '7'))) {
                    code = code * base + digitValue(data.at(i));
                    ++i;
                }
                current += QChar(ushort(code));
            } else if (!done && (e == '\n' || e == '\r')) {
                if (i < to && (data.at(i) == '\n' || data.at(i) == '\r') && data.at(i) != e)
                    ++i;
            }
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingBlanks(current, chopLimit);
            isList = true;
            list.append(current);
            current.clear();
            quoted = false;
            chopLimit = 0;
            ++i;
            skipBlanks();
        } else {
            int j = i + 1;
            while (j < to && data.at(j) != '\\' && data.at(j) != '"'
                   && (inQuotes || data.at(j) != ','))
                ++j;
            current += codec ? codec->toUnicode(data.constData() + i, j - i)
                             : QString::fromLatin1(data.constData() + i, j - i);
            i = j;
        }
    }
    if (!quoted)
        chopTrailingBlanks(current, chopLimit);
    if (!isList)
        return stringToVariant(current);
    list.append(current);
    QStringList strings = list;
    for (QString &text : strings) {
        if (!text.startsWith(QLatin1Char('@')))
            continue;
        if (text.startsWith(QLatin1String("@@"))) {
            text.remove(0, 1);
            continue;
        }
        QVariantList values;
        for (const QString &each : list)
            values.append(stringToVariant(each));
        return values;
    }
    return strings;
}

// One logical line: a line end inside quotes or after "\" continues it; ";" outside quotes
// starts a comment.
bool nextLine(const QByteArray &data, int &pos, int &start, int &length, int &equals)
{
    const int size = data.size();
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    for (;;) {
        while (pos < size && isBlank(data.at(pos)))
            ++pos;
        if (pos >= size)
            return false;
        if (data.at(pos) != ';')
            break;
        while (pos < size && data.at(pos) != '\n' && data.at(pos) != '\r')
            ++pos;
    }
    start = pos;
    equals = -1;
    bool inQuotes = false;
    int i = pos;
    for (; i < size; ++i) {
        const char c = data.at(i);
        if (c == '=' && !inQuotes && equals < 0) {
            equals = i;
        } else if ((c == '\n' || c == '\r' || c == ';') && !inQuotes) {
            break;
        } else if (c == '\\' && i + 1 < size) {
            ++i;
            if (i + 1 < size
                && ((data.at(i) == '\n' && data.at(i + 1) == '\r')
                    || (data.at(i) == '\r' && data.at(i + 1) == '\n')))
                ++i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        }
    }
    length = i - start;
    // A trailing comment is skipped as the next line.
    pos = i;
    return true;
}

} // namespace

QVector<int> parseIniSettings(const QByteArray &data, QSettings::SettingsMap &map)
{
    const bool utf8 = data.startsWith("\xEF\xBB\xBF");
    int pos = utf8 ? 3 : 0;
    const QTextCodec *codec = utf8 ? QTextCodec::codecForName("UTF-8") : nullptr;
    int start = 0;
    int length = 0;
    int equals = -1;
    QString section;
    QVector<int> skipped;
    // The line number of each skipped line, counted on from the last: a file of many bad
    // lines is still read in one pass.
    int counted = 0;
    int lineNumber = 1;
    const auto skip = [&] {
        lineNumber += int(std::count(data.constData() + counted, data.constData() + start, '\n'));
        counted = start;
        skipped.append(lineNumber);
    };
    while (nextLine(data, pos, start, length, equals)) {
        if (data.at(start) == '[') {
            int close = data.indexOf(']', start);
            // Like Qt, the rest of the line names the section.
            if (close < 0 || close >= start + length) {
                skip();
                close = start + length;
            }
            const QByteArray name = data.mid(start + 1, close - start - 1).trimmed();
            // The whole name: a NUL in it does not end it.
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                // "[%General]" is the group "General", spelled as the file has it.
                section = name.compare("%general", Qt::CaseInsensitive) == 0
                              ? QString::fromLatin1(name.mid(1))
                              : unescapeKey(name, 0, name.size());
                section += QLatin1Char('/');
            }
            continue;
        }
        if (equals < 0) {
            skip();
            continue;
        }
        int keyEnd = equals;
        while (keyEnd > start && (data.at(keyEnd - 1) == ' ' || data.at(keyEnd - 1) == '\t'))
            --keyEnd;
        // Spelled as written, as QSettings' own reader keeps it: a key with an empty group or
        // a slash at either end is listed but reads as nothing, and is written back as it was.
        map.insert(section + unescapeKey(data, start, keyEnd),
                   unescapeValue(data, equals + 1, start + length, codec));
    }
    return skipped;
}

bool readIniSettings(QIODevice &device, QSettings::SettingsMap &map)
{
    const QVector<int> skipped = parseIniSettings(device.readAll(), map);
    if (!skipped.isEmpty()) {
        const auto *file = qobject_cast<const QFileDevice *>(&device);
        QStringList lines;
        for (const int line : skipped)
            lines.append(QString::number(line));
        qCWarning(lcPlatform).noquote()
            << "Settings" << (file ? file->fileName() : QStringLiteral("text"))
            << ": ignored the lines that do not parse:" << lines.join(QStringLiteral(", "));
    }
    // QSettings drops every key of a file whose read fails, and the next write then loses
    // them for good: a hand-edited line must not cost the rest.
    return true;
}

bool writeIniSettings(QIODevice &device, const QSettings::SettingsMap &map)
{
    QMap<QString, QSettings::SettingsMap> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        // A key of a hand-written file may start with a slash: kept whole, outside any group.
        if (slash <= 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        QByteArray name;
        escapeKey(section.key(), name);
        if (name.isEmpty())
            name = "General";
        else if (qstricmp(name.constData(), "general") == 0)
            name = "%General";
        if (section != sections.cbegin())
            text += LineEnd;
        text += '[' + name + ']' + LineEnd;
        for (auto it = section->cbegin(); it != section->cend(); ++it) {
            escapeKey(it.key(), text);
            text += '=';
            const QVariant &value = it.value();
            if (value.userType() == QMetaType::QStringList
                || (value.userType() == QMetaType::QVariantList && value.toList().size() != 1)) {
                const QVariantList items = value.toList();
                if (items.isEmpty())
                    text += "@Invalid()";
                for (int i = 0; i < items.size(); ++i) {
                    if (i > 0)
                        text += ", ";
                    escapeString(variantToString(items.at(i)), text);
                }
            } else {
                escapeString(variantToString(value), text);
            }
            text += LineEnd;
        }
    }
    return device.write(text) == text.size();
}

namespace {

bool writeDurable(QIODevice &device, const QSettings::SettingsMap &map)
{
    if (!writeIniSettings(device, map)) {
        qCWarning(lcPlatform).noquote() << "Cannot write settings:" << device.errorString();
        return false;
    }
    // QSettings writes into a QSaveFile and renames it once this returns true; the save file
    // syncs itself before the rename, so only a failed write is caught here.
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file)
        return true;
    if (!file->flush() || file->error() != QFileDevice::NoError) {
        qCWarning(lcPlatform).noquote()
            << "Cannot write settings" << file->fileName() << ":" << file->errorString();
        return false;
    }
    return true;
}

} // namespace

QSettings::Format durableIniFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), readIniSettings, writeDurable);
    return format;
}

} // namespace Platform
