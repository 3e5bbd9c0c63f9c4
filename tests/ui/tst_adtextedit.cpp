/*
 * Drives the ad text editor through its public calls, synthetic mouse events and grabbed images,
 * and checks its counter, line wrapping, point-to-cursor mapping, special characters and
 * recolouring on a theme change. Each test that uses an editor passes it through one helper that
 * sizes and shows it with a maximum length of 100, since heights, lines and cursor positions
 * depend on a finished layout. Expected geometry is summed from the editor's own character widths,
 * so the tests do not depend on a certain font.
 */
#include <QSignalSpy>
#include <QTest>

#include "pointerevents.h"
#include "ui/adtextedit.h"
#include "ui/thememanager.h"

class TestAdTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyTextIsOneLine();
    void counter_data();
    void counter();
    void insertChar();
    void insertCharAtMaximum();
    void wrapping_data();
    void wrapping();
    void narrowingAddsLines();
    void cursorPositionAt_data();
    void cursorPositionAt();
    void dragSelectsBackwards();
    void specialPaths_data();
    void specialPaths();
    void themeSwitchRecolours_data();
    void themeSwitchRecolours();
};

namespace {
const QString Arrow = QString(QChar(0x81));
// Letters and special characters mixed, so both kinds of width take part.
const QString Mixed = QStringLiteral("AB") + QChar(0x81) + QStringLiteral("CD") + QChar(0x85)
                      + QStringLiteral("EFG") + QChar(0x88) + QStringLiteral("HI");

// Needs no layout, so tests also call it on an editor that is not shown yet, to work out the width
// that will break its text at a chosen character.
int Width(const AdTextEdit &edit, const QString &text)
{
    int width = 0;
    for (const QChar c : text)
        width += edit.CharWidth(c);
    return width;
}

// An editor shown at a given width, so that its layout has run.
void Prepare(AdTextEdit &edit, int width, const QString &text)
{
    edit.setMaxLength(100);
    edit.resize(width, 30);
    edit.show();
    edit.setText(text);
    // A new editor is empty already, so setting an empty text on it emits no textChanged. Calling
    // the handler directly makes layout and counter follow in that case too.
    edit.onTextChanged(edit.text());
}
} // namespace

void TestAdTextEdit::initTestCase()
{
    Q_INIT_RESOURCE(ui_icons);
    Q_INIT_RESOURCE(ui_theme);
}

void TestAdTextEdit::emptyTextIsOneLine()
{
    AdTextEdit edit;
    Prepare(edit, 300, QString());
    QCOMPARE(edit.Lines(), QStringList{QString()});
    QCOMPARE(edit.height(), edit.LineHeight() + 16);
    QCOMPARE(edit.CounterText(), QStringLiteral("0/100"));
}

void TestAdTextEdit::counter_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("colour");
    QTest::newRow("short text is normal") << 10 << "normal";
    QTest::newRow("90 of 100 is still normal") << 90 << "normal";
    // The alert starts above 90 of 100, so 90 and 91 stand on either side of that change, as 99
    // and 100 do for the full colour.
    QTest::newRow("91 of 100 alerts") << 91 << "alert";
    QTest::newRow("99 of 100 alerts") << 99 << "alert";
    QTest::newRow("100 of 100 is full") << 100 << "max";
}

void TestAdTextEdit::counter()
{
    QFETCH(int, length);
    QFETCH(QString, colour);
    AdTextEdit edit;
    edit.setCounterColorNormal(Qt::gray);
    edit.setCounterColorAlert(Qt::yellow);
    edit.setCounterColorMax(Qt::red);
    Prepare(edit, 300, QString(length, QLatin1Char('x')));
    const QColor expected = colour == QLatin1String("normal")  ? QColor(Qt::gray)
                            : colour == QLatin1String("alert") ? QColor(Qt::yellow)
                                                               : QColor(Qt::red);
    QCOMPARE(edit.CounterColor(), expected);
    QCOMPARE(edit.CounterText(), QStringLiteral("%1/100").arg(length));
    QVERIFY(!edit.grab().isNull());
}

void TestAdTextEdit::insertChar()
{
    AdTextEdit edit;
    Prepare(edit, 300, QStringLiteral("XYZ"));
    edit.setCursorPosition(2);
    QSignalSpy finished(&edit, &QLineEdit::editingFinished);
    // The cursor stands between Y and Z, so the arrow goes in there and the cursor moves from 2 to
    // 3. QLineEdit does not emit editingFinished for text set by the program, so the signal
    // counted must come from this call.
    edit.InsertChar(0x81);
    QCOMPARE(edit.text(), QStringLiteral("XY") + Arrow + QStringLiteral("Z"));
    QCOMPARE(edit.cursorPosition(), 3);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(edit.Lines().join(QString()), edit.text());
}

void TestAdTextEdit::insertCharAtMaximum()
{
    AdTextEdit edit;
    const QString full(100, QLatin1Char('x'));
    Prepare(edit, 300, full);
    QSignalSpy finished(&edit, &QLineEdit::editingFinished);
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    edit.InsertChar(0x82);
    QCOMPARE(edit.text(), full);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestAdTextEdit::wrapping_data()
{
    QTest::addColumn<int>("spare");
    QTest::addColumn<int>("firstLine");
    // The wrap width is the first three characters' width plus spare pixels.
    QTest::newRow("three fit with a pixel to spare") << 1 << 3;
    QTest::newRow("reaching the wrap width exactly moves the third on") << 0 << 2;
}

void TestAdTextEdit::wrapping()
{
    QFETCH(int, spare);
    QFETCH(int, firstLine);
    AdTextEdit edit;
    // The wrap width is the editor's width less 16. With spare 0 the first three characters add up
    // to exactly the wrap width, which is already too wide, so two stay on the line; one more
    // pixel keeps the third.
    const int wrapWidth = Width(edit, Mixed.left(3)) + spare;
    Prepare(edit, wrapWidth + 16, Mixed);

    const QStringList lines = edit.Lines();
    QCOMPARE(lines.first(), Mixed.left(firstLine));
    QCOMPARE(lines.join(QString()), Mixed);
    for (const QString &line : lines)
        QVERIFY(Width(edit, line) < wrapWidth);
    QCOMPARE(edit.height(), lines.size() * edit.LineHeight() + 16);
    QVERIFY(!edit.grab().isNull());
}

void TestAdTextEdit::narrowingAddsLines()
{
    AdTextEdit edit;
    Prepare(edit, Width(edit, Mixed) + 40, Mixed);
    QCOMPARE(edit.Lines().size(), 1);
    const int oneLine = edit.height();

    // The new wrap width is half the text's width plus one, and a line must stay below it. No line
    // can hold more than half the text, so at least two are needed.
    edit.resize(Width(edit, Mixed) / 2 + 16 + 1, edit.height());
    const int lines = edit.Lines().size();
    QVERIFY(lines >= 2);
    QCOMPARE(edit.height(), oneLine + (lines - 1) * edit.LineHeight());
    QCOMPARE(edit.Lines().join(QString()), Mixed);
}

void TestAdTextEdit::cursorPositionAt_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("character");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("expected");
    QTest::newRow("left half of a letter goes before it") << 0 << 1 << "left" << 1;
    QTest::newRow("right half of a letter goes before it") << 0 << 1 << "right" << 1;
    QTest::newRow("right half of an image goes before it") << 0 << 2 << "right" << 2;
    QTest::newRow("left of the text is the line start") << 1 << -1 << "left" << 3;
    QTest::newRow("right of a wrapped line is its end") << 0 << 99 << "right" << 3;
    QTest::newRow("below the text is the end") << 99 << 0 << "left" << 12;
    QTest::newRow("above the text is the start") << -1 << 0 << "left" << 0;
}

void TestAdTextEdit::cursorPositionAt()
{
    QFETCH(int, line);
    QFETCH(int, character);
    QFETCH(QString, where);
    QFETCH(int, expected);
    AdTextEdit edit;
    // Three characters per line.
    Prepare(edit, Width(edit, Mixed.left(3)) + 1 + 16, Mixed);
    QCOMPARE(edit.Lines().first(), Mixed.left(3));

    const int h = edit.LineHeight();
    const int y = line < 0 ? 1 : 4 + line * h + h / 2;
    // value() gives an empty string for a line that does not exist, such as 99 or -1. Character 0
    // then counts as past the end, and x becomes 8 + 0 + 5 = 13.
    const QString text = edit.Lines().value(line);
    int x = 8;
    if (character < 0) {
        x = 2;
    } else if (character >= text.size()) {
        x = 8 + Width(edit, text) + 5;
    } else {
        const int left = 8 + Width(edit, text.left(character));
        const int width = edit.CharWidth(text.at(character));
        x = where == QLatin1String("left") ? left + 1 : left + width - 1;
    }
    QCOMPARE(edit.CursorPositionAt(x, y), expected);
}

void TestAdTextEdit::dragSelectsBackwards()
{
    AdTextEdit edit;
    Prepare(edit, 400, QStringLiteral("Weight") + Arrow);
    const int end = 8 + Width(edit, edit.text()) + 3;
    const int y = 4 + edit.LineHeight() / 2;

    // The press 3 pixels right of the text puts the cursor at its end, 7, and the drag to x = 2
    // takes it to 0. A cursor at 0 with everything selected shows that the end stayed the anchor.
    SendPress(&edit, QPoint(end, y));
    QCOMPARE(edit.cursorPosition(), edit.text().size());
    SendMove(&edit, QPoint(2, y));
    SendRelease(&edit, QPoint(2, y));

    QCOMPARE(edit.selectedText(), edit.text());
    QCOMPARE(edit.selectionStart(), 0);
    QCOMPARE(edit.cursorPosition(), 0);
}

void TestAdTextEdit::specialPaths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");
    QTest::newRow("right arrow") << 0x81 << ":/AdSpecialChar/resources/adchars/arrowRight.png";
    QTest::newRow("0x88 has no image") << 0x88 << "";
    QTest::newRow("temperature") << 0x8C << ":/AdSpecialChar/resources/adchars/temperature.png";
    QTest::newRow("below the range") << 0x80 << "";
    QTest::newRow("above the range") << 0x8D << "";
}

void TestAdTextEdit::specialPaths()
{
    QFETCH(int, code);
    QFETCH(QString, path);
    QCOMPARE(AdTextEdit::SpecialPath(code), path);
    // 0x88 lies inside the special range although it has no path, so an empty path alone does not
    // mean that a character is an ordinary one.
    QCOMPARE(AdTextEdit::IsSpecial(QChar(code)), !path.isEmpty() || code == 0x88);
}

void TestAdTextEdit::themeSwitchRecolours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("counter");
    QTest::newRow("light to dark") << 0 << QColor(0xA8, 0xA8, 0xA8);
    QTest::newRow("dark to light") << 1 << QColor(0x77, 0x77, 0x77);
}

void TestAdTextEdit::themeSwitchRecolours()
{
    QFETCH(int, theme);
    QFETCH(QColor, counter);
    AdTextEdit edit;
    Prepare(edit, 300, Arrow);
    ThemeManager *themes = ThemeManager::Instance();
    // Setting the other theme first makes the next call a real change, whatever theme was active
    // before.
    themes->SetTheme(1 - theme, &edit);
    themes->SetTheme(theme, &edit);
    QCOMPARE(edit.counterColorNormal(), counter);

    // The arrow is drawn in the new theme's tint, which the old theme's background shares.
    const QColor tint = themes->GetColor(3, false);
    const QImage image = edit.grab().toImage();
    const QRect cell(8, 4, edit.CharWidth(Arrow.at(0)), edit.LineHeight());
    // 255 is the largest difference a channel can have, so a cell with no pixel near the tint
    // fails. One pixel within 8 is enough, as blended edges differ more.
    int closest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x)
            closest = qMin(closest, qAbs(image.pixelColor(x, y).red() - tint.red()));
    }
    QVERIFY2(closest <= 8, qPrintable(QString::number(closest)));
}

QTEST_MAIN(TestAdTextEdit)
#include "tst_adtextedit.moc"
