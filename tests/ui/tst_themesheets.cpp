/*
 * Checks the dark and light style sheets and the pictures that they and the program name. The
 * sheets come from ThemeManager::StyleSheet, 0 for dark and 1 for light, and are tested for
 * parsing, for equality with template plus palette, and for single names and values. For the
 * parsing test, complaintsAbout installs a message handler, puts the sheet on a window full of
 * widgets and returns what gathered in g_messages. The picture tests load from the resources, and
 * several _data functions read sheets or resource folders, so initTestCase has to register these
 * first.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/thememanager.h"

namespace {

// The macro must expand to a string literal, since the compiler joins it with the rest. Template
// and palettes are read from this folder on disk, not from the resources.
const QString ToolFolder = QStringLiteral(DALMIX_TEST_DATA_DIR "/../tools/themeart/");

// Global because a Qt message handler is a plain function and cannot carry data of its own.
// complaintsAbout empties it at the start of each run.
QStringList g_messages;

// Declared ahead because complaintsAbout uses it before its definition.
void fillWithWidgets(QWidget &window);

// Keeps a message that is not a debug one and mentions "stylesheet" in any case, or "property", as
// when a qproperty- line names something the widget lacks. The rest is dropped and not passed to
// the previous handler, so such output is lost while this one is installed.
void collectMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Only what the style sheet machinery says: the offscreen plugin has its own remarks.
    if (type != QtDebugMsg
        && (message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("property"))))
        g_messages << message;
}

// Applies the sheet to a shown window of every styled widget; returns the complaints.
QStringList complaintsAbout(const QString &sheet)
{
    g_messages.clear();
    // The old handler is kept so that it can be put back; otherwise later test output would vanish
    // into collectMessages.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    {
        // The inner block destroys the window while the handler is still installed, so complaints
        // made during destruction count too.
        QWidget window;
        fillWithWidgets(window);
        window.setStyleSheet(sheet);
        window.show();
        // A window that never appears may not have been styled, and an empty list would then look
        // like success. This text makes the caller fail instead.
        if (!QTest::qWaitForWindowExposed(&window))
            g_messages << QStringLiteral("window not shown, stylesheet not applied");
        // Qt parses an application-wide sheet separately from a widget's, so both ways are tried.
        // It is reset at once to keep later tests unstyled.
        qApp->setStyleSheet(sheet);
        qApp->setStyleSheet(QString());
    }
    qInstallMessageHandler(previous);
    return g_messages;
}

QString readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty string, just like an empty file, so callers have to check
    // for it. sheetsFollowTemplate does so for the template.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// One of each standard widget the sheets style, with the variants the forms select.
void fillWithWidgets(QWidget &window)
{
    // The layout makes every added widget a child of the window, which then deletes them all; none
    // needs deleting by hand.
    auto *layout = new QVBoxLayout(&window);
    // The property is set before the sheet is applied, because selectors such as
    // QLabel[title="true"] are evaluated when a widget is polished. A later change would not
    // restyle it by itself. The boolean true matches the text "true" in the selector.
    const auto add = [&](QWidget *widget, const char *property = nullptr) {
        if (property)
            widget->setProperty(property, true);
        layout->addWidget(widget);
    };
    add(new QGroupBox(QStringLiteral("Group")));
    add(new QGroupBox(QStringLiteral("Sub")), "subgroup");
    add(new QLabel(QStringLiteral("Title")), "title");
    add(new QLabel(QStringLiteral("Bold")), "bold");
    add(new QLabel(QStringLiteral("0/0")), "grey");
    add(new QLabel(QStringLiteral("A")), "bytepickbig");
    add(new QPushButton(QStringLiteral("Accept")), "DefaultAction");
    add(new QPushButton(QStringLiteral("x")), "editablelabel");
    add(new QPushButton(QStringLiteral("Go")), "frameless");
    add(new QPushButton, "tablebutton");
    add(new QPushButton, "bytepick");
    add(new QToolButton, "titlebar");
    add(new QToolButton, "closebutton");
    add(new QWidget, "overlay");
    add(new QWidget, "transparent");
    add(new QWidget, "botbar");
    add(new QWidget, "toast");
    add(new QCheckBox(QStringLiteral("Check")));
    add(new QRadioButton(QStringLiteral("Radio")));
    add(new QSpinBox, "bytepick");
    add(new QDoubleSpinBox);
    add(new QLineEdit);
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    add(combo);
    add(new QSlider(Qt::Horizontal));
    add(new QProgressBar);
    add(new QScrollBar(Qt::Vertical));
    // Two rows and two columns give the table both headers and real cells to style.
    auto *table = new QTableWidget(2, 2);
    add(table);
    auto *splitter = new QSplitter;
    // A splitter handle lies between two children, so a single child would leave it out.
    splitter->addWidget(new QWidget);
    splitter->addWidget(new QWidget);
    add(splitter);
    auto *menu = new QMenu(&window);
    menu->addAction(QStringLiteral("Item"));
    menu->addSeparator();
    // The menu is a popup and does not appear with the window, so it is polished explicitly.
    menu->ensurePolished();
}

} // namespace

class TestThemeSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sheetsParseWithoutWarnings_data();
    void sheetsParseWithoutWarnings();
    void brokenSheetIsNoticed();
    void namedImagesExist_data();
    void namedImagesExist();
    void sheetsFollowTemplate_data();
    void sheetsFollowTemplate();
    void sheetsKeepNames_data();
    void sheetsKeepNames();
    void themeValues_data();
    void themeValues();
    void indicatorImages_data();
    void indicatorImages();
    void singleColourPictures_data();
    void singleColourPictures();
};

void TestThemeSheets::initTestCase()
{
    // Both sets are needed: the sheets and their pictures as well as the icons that are tested on
    // their own.
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

void TestThemeSheets::sheetsParseWithoutWarnings_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("dark") << 0;
    QTest::newRow("light") << 1;
}

void TestThemeSheets::sheetsParseWithoutWarnings()
{
    QFETCH(int, theme);
    const QString sheet = ThemeManager::StyleSheet(theme);
    // A sheet that could not be loaded is empty and would parse without complaint, so its length
    // is checked first.
    QVERIFY(sheet.size() > 1000);

    const QStringList complaints = complaintsAbout(sheet);
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
}

// The sheet lacks its closing brace. If the filter in collectMessages no longer matched Qt's
// wording, sheetsParseWithoutWarnings would pass with nothing collected, while this test would
// fail.
void TestThemeSheets::brokenSheetIsNoticed()
{
    // Guards the check above: a sheet that does not parse must be reported.
    QVERIFY(!complaintsAbout(QStringLiteral("QWidget { color: #212121; ")).isEmpty());
}

void TestThemeSheets::namedImagesExist_data()
{
    QTest::addColumn<QString>("path");
    // Captures what stands between the parentheses: url(:/a/b.png) gives ":/a/b.png". A path
    // quoted inside url() would keep its quotes and fail the ":/" check in namedImagesExist.
    static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    // Finds resource paths written as quoted values, outside url().
    static const QRegularExpression quoted(QStringLiteral("\"(:/[^\"]*)\""));
    for (const int theme : {0, 1}) {
        const QString sheet = ThemeManager::StyleSheet(theme);
        for (const QRegularExpression &pattern : {url, quoted}) {
            QRegularExpressionMatchIterator it = pattern.globalMatch(sheet);
            while (it.hasNext()) {
                const QString path = it.next().captured(1);
                // The theme number leads the row name, so a failure tells which sheet names the
                // picture.
                QTest::newRow(qPrintable(QString::number(theme) + QLatin1Char(' ') + path)) << path;
            }
        }
    }
    // What the widgets and forms name outside the sheets.
    const QStringList named = {"icons/add",
                               "icons/cancel",
                               "icons/checked",
                               "icons/close_white",
                               "icons/critical",
                               "icons/delete",
                               "icons/info",
                               "icons/letter",
                               "icons/notchecked",
                               "icons/question",
                               "icons/refresh",
                               "icons/send",
                               "icons/success",
                               "icons/warning",
                               "icons/flag_en",
                               "icons/flag_pl",
                               "icons/theme_light",
                               "icons/theme_dark",
                               "icons/file",
                               "icons/open",
                               "icons/save",
                               "icons/saveas",
                               "icons/undo",
                               "icons/redo",
                               "icons/settings",
                               "icons/preferences",
                               "icons/window/close",
                               "icons/window/maximize",
                               "icons/window/minimize",
                               "icons/window/restore",
                               "logos/mono-icon",
                               "logos/about",
                               "adchars/arrowRight",
                               "adchars/arrowLeft",
                               "adchars/arrowDown",
                               "adchars/arrowUp",
                               "adchars/euro",
                               "adchars/pound",
                               "adchars/degree",
                               "adchars/pause",
                               "adchars/clear",
                               "adchars/temperature",
                               "adchars/power_on",
                               "adchars/power_off"};
    for (const QString &name : named) {
        // The first part of the name selects the resource prefix. "icons/window/close" becomes
        // ":/icons/resources/icons/window/close.png", while "adchars/euro" becomes
        // ":/AdSpecialChar/resources/adchars/euro.png".
        const QString group = name.section(QLatin1Char('/'), 0, 0);
        const QString prefix = group == QLatin1String("adchars") ? QStringLiteral("AdSpecialChar")
                                                                 : group;
        const QString path = QStringLiteral(":/") + prefix + QStringLiteral("/resources/") + name
                             + QStringLiteral(".png");
        QTest::newRow(qPrintable(path)) << path;
    }
}

void TestThemeSheets::namedImagesExist()
{
    QFETCH(QString, path);
    // Any other path would be looked up on disk and could succeed or fail depending on the working
    // directory.
    QVERIFY(path.startsWith(QLatin1String(":/")));
    // The image is null both when the file is absent and when it cannot be decoded, so one check
    // covers both.
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

void TestThemeSheets::sheetsFollowTemplate_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("palette");
    QTest::newRow("dark") << 0 << "dark.palette";
    QTest::newRow("light") << 1 << "light.palette";
}

void TestThemeSheets::sheetsFollowTemplate()
{
    // The committed sheets must be exactly what the template gives with each palette, so
    // the two themes cannot drift apart.
    QFETCH(int, theme);
    QFETCH(QString, palette);
    // Starts as the raw template; the loop below replaces its placeholders one palette entry at a
    // time.
    QString expected = readFile(ToolFolder + QStringLiteral("theme.css.in"));
    QVERIFY(!expected.isEmpty());
    const QStringList lines = readFile(ToolFolder + palette).split(QLatin1Char('\n'));
    QStringList names;
    for (const QString &line : lines) {
        // Only the first equals sign separates name and value; further ones stay in the value.
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips comments and lines without an equals sign, such as blank ones. A colour value also
        // begins with #, but never at the start of the line.
        if (line.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        // A line such as "accent = #448AFF" turns each @accent@ into #448AFF. The closing @ is
        // part of the search, so a longer name that merely begins with "accent" is left alone.
        const QString name = line.left(equals).trimmed();
        names << name;
        expected.replace(QLatin1Char('@') + name + QLatin1Char('@'),
                         line.mid(equals + 1).trimmed());
    }
    // A placeholder still standing means that this palette does not define its name.
    QVERIFY(!expected.contains(QRegularExpression(QStringLiteral("@[A-Za-z0-9]+@"))));
    // The comparison is exact down to spaces and line ends, so a change to the template or a
    // palette has to come with newly generated sheets.
    QCOMPARE(ThemeManager::StyleSheet(theme), expected);

    const QString other = readFile(ToolFolder + (theme == 0 ? "light.palette" : "dark.palette"));
    // Each name must also be defined in the other palette. This search is stricter than the
    // parsing above: the name must follow a line break, so it cannot be on the first line, and
    // exactly one space must stand before the equals sign.
    for (const QString &name : qAsConst(names))
        QVERIFY2(other.contains(QLatin1Char('\n') + name + QStringLiteral(" =")), qPrintable(name));
}

void TestThemeSheets::sheetsKeepNames_data()
{
    QTest::addColumn<QString>("name");
    // Qt ignores a selector that matches no widget without a message, so a name lost or misspelt
    // in the sheets would just drop the styling. Whoever renames a dynamic property or selector
    // has to change the template and this list together.
    const QStringList names = {
        "QWidget[overlay=\"true\"]", "QWidget[titlebar=\"true\"]", "QToolButton[titlebar=\"true\"]",
        "QToolButton[closebutton=\"true\"]", "QLabel[title=\"true\"]",
        "QWidget[transparent=\"true\"]", "QWidget[botbar=\"true\"]",
        "QPushButton[DefaultAction=\"true\"]", "ToolButtonMenu[newtab=\"true\"]",
        "QGroupBox[subgroup=\"true\"]", "QLabel[bold=\"true\"]", "QLabel[grey=\"true\"]",
        "QWidget[toast=\"true\"]", "QSpinBox[bytepick=\"true\"]", "QPushButton[bytepick=\"true\"]",
        "ToolButtonMenu[bytepick=\"true\"]", "QLabel[bytepickbig=\"true\"]",
        "QPushButton[editablelabel=\"true\"]", "QPushButton[frameless=\"true\"]",
        "QPushButton[tablebutton=\"true\"]", "ToolButtonMenu[tablecell=\"true\"]",
        "ToolButtonMenu[tabbar=\"true\"]", "ToolButtonMenu[groupbox=\"true\"]",
        "QFrame[frameShape=\"4\"]", "QFrame[frameShape=\"5\"]",
        // The misspelling is the widget's own property name.
        "qproperty-seletionSize", "qproperty-selectionColor", "qproperty-selectionPosition",
        "qproperty-counterColorNormal", "qproperty-counterColorAlert", "qproperty-counterColorMax",
        "qproperty-iconColorIgnore", "qproperty-iconIgnore", "qproperty-iconColorNormal",
        "qproperty-iconNormal", "qproperty-textNormalColor", "qproperty-textCharacterColor",
        "qproperty-lineColor", "qproperty-pressedNoHoverColor", "qproperty-nodeBorderColor",
        "qproperty-nodeBorderHoverColor", "qproperty-nodeBorderPressedColor",
        "qproperty-nodeBorderSelectedColor", "qproperty-warningCellColor", "qproperty-iconColor",
        "qproperty-iconWarning", "qproperty-nodeColor15", "qproperty-textFont",
        "qproperty-textSize", "font-family: \"Verdana\""};
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void TestThemeSheets::sheetsKeepNames()
{
    QFETCH(QString, name);
    // A plain, case-sensitive search anywhere in the sheet; which block a name belongs to and what
    // value it has is left to themeValues.
    QVERIFY(ThemeManager::StyleSheet(0).contains(name));
    QVERIFY(ThemeManager::StyleSheet(1).contains(name));
}

void TestThemeSheets::themeValues_data()
{
    // The block is the selector exactly as it is written in the sheet, and the values are compared
    // as text. Upper and lower case therefore matter, even in hex colours.
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("dark");
    QTest::addColumn<QString>("light");
    // Qt reads eight digits with alpha first, so #88000000 is black at 136 of 255 opacity.
    QTest::newRow("overlay shadow alike") << "QWidget[overlay=\"true\"]"
                                          << "background-color"
                                          << "#88000000"
                                          << "#88000000";
    QTest::newRow("main window") << "QMainWindow"
                                 << "background-color"
                                 << "#212121"
                                 << "#DBDBDB";
    QTest::newRow("accept button accent") << "QPushButton[DefaultAction=\"true\"]"
                                          << "background-color"
                                          << "#448AFF"
                                          << "#448AFF";
    QTest::newRow("accept button disabled") << "QPushButton[DefaultAction=\"true\"]:disabled"
                                            << "background-color"
                                            << "transparent"
                                            << "transparent";
    QTest::newRow("frame node 1") << "WidgetProtocolFrame"
                                  << "qproperty-nodeColor1"
                                  << "#009883"
                                  << "#aadccf";
    QTest::newRow("frame icon") << "WidgetProtocolFrame"
                                << "qproperty-iconColor"
                                << "#FDD835"
                                << "#E65100";
    QTest::newRow("tool button bar size") << "ToolButtonMenu"
                                          << "qproperty-seletionSize"
                                          << "6"
                                          << "6";
    // The quotes belong to the value, and so does the capital letter; the byte pick row below
    // expects a small "top".
    QTest::newRow("tool button bar side") << "ToolButtonMenu"
                                          << "qproperty-selectionPosition"
                                          << "\"Left\""
                                          << "\"Left\"";
    QTest::newRow("byte pick bar") << "ToolButtonMenu[bytepick=\"true\"]"
                                   << "qproperty-selectionPosition"
                                   << "\"top\""
                                   << "\"top\"";
    QTest::newRow("counter alert") << "AdTextEdit"
                                   << "qproperty-counterColorAlert"
                                   << "#FDD835"
                                   << "#E65100";
    QTest::newRow("ignored icon") << "WidgetIgnoredBytes"
                                  << "qproperty-iconColorIgnore"
                                  << "#FF5252"
                                  << "#D50000";
}

void TestThemeSheets::themeValues()
{
    QFETCH(QString, block);
    QFETCH(QString, declaration);
    QFETCH(QString, dark);
    QFETCH(QString, light);
    for (const int theme : {0, 1}) {
        const QString sheet = ThemeManager::StyleSheet(theme);
        // The line break before and the brace after the selector make the match exact.
        // QPushButton[DefaultAction="true"] thus does not find its own :disabled block, which has
        // a row to itself. A selector on the very first line of the sheet would not be found.
        const int start = sheet.indexOf(QLatin1Char('\n') + block + QStringLiteral(" {"));
        QVERIFY2(start >= 0, qPrintable(block));
        // Takes the text up to the first closing brace, so a declaration in a later block cannot
        // satisfy the check.
        const QString body = sheet.mid(start, sheet.indexOf(QLatin1Char('}'), start) - start);
        // Expects one space after the colon and a semicolon after the value. Without the
        // semicolon, an expected 6 would also accept 60.
        QVERIFY2(body.contains(declaration + QStringLiteral(": ") + (theme == 0 ? dark : light)
                               + QLatin1Char(';')),
                 qPrintable(body));
    }
}

void TestThemeSheets::indicatorImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // Every checkbox picture must be 15 x 15 and every arrow 192 x 192, in both themes.
    const QSize box(15, 15);
    const QSize arrow(192, 192);
    // Each state gives two files, for example checkbox_hover.png and checkbox_hover_checked.png.
    // The two rows share a name, so the failure message in indicatorImages prints the path.
    for (const char *state : {"normal", "hover", "pressed"}) {
        QTest::newRow(state) << QStringLiteral("checkbox_%1.png").arg(state) << box;
        QTest::newRow(state) << QStringLiteral("checkbox_%1_checked.png").arg(state) << box;
    }
    for (const char *direction : {"up", "down"}) {
        // The empty state stands for the plain arrow: "up" with "" gives arrow_up.png, with
        // "_hover" arrow_up_hover.png.
        for (const char *state : {"", "_disabled", "_hover", "_pressed"})
            QTest::newRow(direction)
                << QStringLiteral("arrow_%1%2.png").arg(direction, state) << arrow;
    }
}

void TestThemeSheets::indicatorImages()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    // Both folders must hold the same file names, so a picture added for one theme needs its
    // counterpart in the other.
    for (const QString &folder : {QStringLiteral(":/theme/Dark/resources/themes/dark/"),
                                  QStringLiteral(":/theme/Light/resources/themes/light/")}) {
        const QImage image(folder + name);
        QVERIFY2(!image.isNull(), qPrintable(folder + name));
        // Runs after the null check, so a wrong size is not confused with a missing file.
        QCOMPARE(image.size(), size);
    }
}

void TestThemeSheets::singleColourPictures_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &group : {QStringLiteral(":/icons/resources/icons"),
                                 QStringLiteral(":/AdSpecialChar/resources/adchars")}) {
        // Walks the resource folders with their subfolders, so a new picture is covered without
        // being listed here.
        QDirIterator it(group, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Flags have several colours by nature and are exempt from the single-colour rule.
            if (!path.contains(QLatin1String("flag_")))
                QTest::newRow(qPrintable(path)) << path;
        }
    }
    // The logo lies outside both folders and is added by hand.
    QTest::newRow("logo") << ":/logos/resources/logos/mono-icon.png";
}

void TestThemeSheets::singleColourPictures()
{
    // The program recolours every pixel that is not fully transparent, so the ground must be
    // exactly transparent and the glyph one colour.
    QFETCH(QString, path);
    // Converted so that pixel() gives plain colour values next to the alpha. A picture without an
    // alpha channel becomes fully opaque and fails the first count below.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Three cases follow. At alpha 0 the whole value must be 0, so transparent white
            // fails. From alpha 1 to 64 any colour passes. Above 64 each channel must lie between
            // 246 and 254: (250, 248, 252) passes, while (240, 250, 250) fails because its red is
            // off by 10.
            const QRgb pixel = image.pixel(x, y);
            // The tint masks out only "transparent" itself (0, 0, 0, 0).
            const bool good = qAlpha(pixel) == 0 ? pixel == 0
                                                 : qAlpha(pixel) <= 64
                                                       || (qAbs(qRed(pixel) - 250) <= 4
                                                           && qAbs(qGreen(pixel) - 250) <= 4
                                                           && qAbs(qBlue(pixel) - 250) <= 4);
            // QFAIL leaves the function, so only the first bad pixel of a picture is reported,
            // with its position.
            if (!good)
                QFAIL(qPrintable(QStringLiteral("%1 at %2,%3").arg(path).arg(x).arg(y)));
            if (qAlpha(pixel) == 0)
                ++transparent;
        }
    }
    // There must be some empty ground, or tinting would give a solid rectangle.
    QVERIFY(transparent > 0);
    // There must also be something drawn, since a completely empty picture passes every pixel
    // check above.
    QVERIFY(transparent < image.width() * image.height());
}

QTEST_MAIN(TestThemeSheets)
#include "tst_themesheets.moc"
