#include "chartable.h"

#include <atomic>

namespace {

// Characters of one page with consecutive codes from firstCode on.
struct PageRun
{
    qint32 page;
    quint8 firstCode;
    const char16_t *characters;
};

// Lower-case Cyrillic letters shown with the glyph of their Latin twin on page 0.
const PageRun CyrillicLowerLookAlikes[] = {
    {0, 0x61, u"а"}, {0, 0x63, u"с"}, {0, 0x65, u"е"},
    {0, 0x70, u"р"}, {0, 0x6F, u"о"}, {0, 0x78, u"х"},
};
const PageRun CyrillicUpperLookAlikes[] = {
    {0, 0x41, u"А"}, {0, 0x43, u"С"}, {0, 0x45, u"Е"},
    {0, 0x50, u"Р"}, {0, 0x4F, u"О"}, {0, 0x58, u"Х"},
};

const PageRun PolishLetters = {1, 0x01, u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ"};
const PageRun RussianLower = {2, 0x01, u"бвгджзийклмнптуфцчшщъыьэюяё"};
const PageRun RussianUpper = {2, 0x1C, u"БВГДЖЗИЙКЛМНПТУФЦЧШЩЪЫЬЭЮЯЁ"};

// Pages 3 and up; page 14 does not exist, and codes a page does not use split its runs.
const PageRun NationalPages[] = {
    {3, 0x01, u"ßäöü"},
    {3, 0x06, u"ÄÖÜ"},
    {4, 0x01, u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"},
    {5, 0x01, u"áäčďéíľĺňöôŕšťúýžÁÄČĎÉÍĽĹŇÖÔŔŠŤÚÝŽ"},
    {6, 0x01, u"áéÍóöőúüűÁÉíÓÖŐÚÜŰ"},
    {7, 0x01, u"ґєїҐЄЇ"},
    {8, 0x01, u"ąčęėįšųūžĄČĘĖĮŠŲŪŽ"},
    {9, 0x01, u"āčēģīķļņšūžĀČĒĢĪĶĻŅŠŪŽ"},
    {10, 0x01, u"æøåÆØÅ"},
    {11, 0x01, u"åäöÅÄÖ"},
    {12, 0x01, u"^âçéèëêîïôœùûÀÂÇÉÈËÊÎÏÔŒÙÛ"},
    {13, 0x01, u"^çéèëï"},
    {13, 0x08, u"ùöÀÇÉÈËÏÙÖ"},
    {15, 0x01, u"âăîşţÂĂÎŞŢ"},
    {16, 0x01, u"áçéíñóúüÁÇÉÍÑÓÚÜ¡¿"},
    {17, 0x01, u"çğiıöşüÇĞİIÖŞÜ"},
    {18, 0x01, u"åäöÅÄÖ"},
};

// The base set ends with the display's own symbols; the text editor holds them as
// U+0081 to U+008C, so they pass through unchanged.
constexpr quint8 LastBaseCode = 0x8C;

void append(QVector<CharEntry> &table, const PageRun &run)
{
    quint8 code = run.firstCode;
    for (const char16_t *c = run.characters; *c; ++c)
        table.append(CharEntry{static_cast<quint16>(*c), code++, run.page});
}

template<std::size_t N>
void append(QVector<CharEntry> &table, const PageRun (&runs)[N])
{
    for (const PageRun &run : runs)
        append(table, run);
}

// Set once the table is complete; a conversion before that sees an empty table.
std::atomic<const QVector<CharEntry> *> s_table{nullptr};

const QVector<CharEntry> &currentTable()
{
    static const QVector<CharEntry> none;
    const QVector<CharEntry> *table = s_table.load(std::memory_order_acquire);
    return table ? *table : none;
}

const CharEntry *findByUnicode(const QVector<CharEntry> &table, quint16 unicode)
{
    for (const CharEntry &entry : table) {
        if (entry.unicode == unicode)
            return &entry;
    }
    return nullptr;
}

const CharEntry *findByCode(const QVector<CharEntry> &table, qint32 page, quint8 code)
{
    for (const CharEntry &entry : table) {
        if (entry.page == page && entry.code == code)
            return &entry;
    }
    return nullptr;
}

} // namespace

QVector<CharEntry> BuildCharTable()
{
    QVector<CharEntry> table;
    table.reserve(462);
    for (int code = 0; code <= LastBaseCode; ++code)
        table.append(CharEntry{static_cast<quint16>(code), static_cast<quint8>(code), 0});
    append(table, PolishLetters);
    append(table, RussianLower);
    append(table, CyrillicLowerLookAlikes);
    append(table, RussianUpper);
    append(table, CyrillicUpperLookAlikes);
    append(table, NationalPages);
    return table;
}

void EnsureCharTable()
{
    // The function-local static is built exactly once, whichever thread comes first.
    static const QVector<CharEntry> table = BuildCharTable();
    s_table.store(&table, std::memory_order_release);
}

QVector<CharEntry> TextToDisplayCodes(const QString &text)
{
    const QVector<CharEntry> &table = currentTable();
    QVector<CharEntry> codes;
    codes.reserve(text.size());
    for (const QChar c : text) {
        const CharEntry *entry = findByUnicode(table, c.unicode());
        codes.append(entry ? *entry : CharEntry());
    }
    return codes;
}

QString DisplayCodesToText(const char *bytes, int count)
{
    QString text;
    if (!bytes || count < 1)
        return text;

    const QVector<CharEntry> &table = currentTable();
    const int pairs = count / 2;
    text.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
        const auto page = static_cast<quint8>(bytes[2 * i]);
        const auto code = static_cast<quint8>(bytes[2 * i + 1]);
        const CharEntry *entry = findByCode(table, page, code);
        text.append(QChar(entry ? entry->unicode : 0));
    }
    return text;
}
