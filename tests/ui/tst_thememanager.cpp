/*
 * Exercises the theme singleton: the theme it starts with, what SetTheme, Apply and LoadStyleSheet
 * do to a window's sheet and to the store, and how icons are recoloured. The tests share
 * ThemeManager::Instance(), so its theme carries over from one to the next;
 * firstUseWithoutStoredTheme therefore has to run before anything calls SetTheme, and later tests
 * set the theme they start from. initTestCase redirects the settings to a temporary folder before
 * the first call of Instance(). Icon tests tint one known glyph and compare it pixel by pixel
 * through isSilhouette.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/imageext.h"
#include "ui/settings.h"
#include "ui/thememanager.h"

// QFETCH and addColumn carry the optional through the meta-type system, so it has to be declared
// here, at global scope and before initialTheme_data uses it.
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Named after the theme, not after their own brightness: the dark theme draws near-white glyphs,
// the light theme near-black ones.
const QColor DarkTint(250, 250, 250);
const QColor LightTint(33, 33, 33);
// Expected for disabled icons in both themes, whatever the kind.
const QColor Grey(158, 158, 158);

// A 16 x 16 glyph: a filled 8 x 8 square in the middle, the rest fully transparent.
QPixmap sampleGlyph()
{
    // The format needs an alpha channel, and the fill is required because a new QImage starts with
    // undefined pixels.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        // The column x = 4 gets alpha 60 as a soft edge, so a tint that kept the alpha would fail
        // isSilhouette.
        for (int x = 4; x < 12; ++x)
            image.setPixelColor(x, y, QColor(200, 10, 10, x == 4 ? 60 : 255));
    }
    // Each call builds a new pixmap with its own cache key; tintsOncePerColour depends on that.
    return QPixmap::fromImage(image);
}

// Every pixel of the glyph has the colour at full opacity, every other one stays empty.
bool isSilhouette(const QPixmap &pixmap, const QColor &colour)
{
    // A pixmap may hand back another format, so it is converted first to compare plain,
    // non-premultiplied values.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // A null pixmap gives an empty image and ends here, before any pixel is read.
    if (image.size() != QSize(16, 16))
        return false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 12 && y >= 4 && y < 12;
            const QColor pixel = image.pixelColor(x, y);
            // Inside the square the comparison includes alpha, so a half-transparent pixel of the
            // right colour fails. Outside only the alpha counts.
            if (inside ? pixel != colour : pixel.alpha() != 0)
                return false;
        }
    }
    return true;
}

// A button that follows the theme the way the program's own buttons do.
class ThemedButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void changeEvent(QEvent *event) override
    {
        // Qt sends StyleChange to the children when a parent's sheet changes. This is how a theme
        // switch reaches the icon although the test never passes the button to SetTheme.
        if (event->type() == QEvent::StyleChange)
            ThemeManager::Instance()->UpdateIcon(this, 0);
        QToolButton::changeEvent(event);
    }
};

} // namespace

class TestThemeManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstUseWithoutStoredTheme();
    void initialTheme_data();
    void initialTheme();
    void tintColours_data();
    void tintColours();
    void setThemeOnlyOnChange();
    void applyStoresAndSetsSheet();
    void storeThatWentIsNotWritten();
    void unknownThemeRemovesSheet();
    void updateIconTintsEveryClass_data();
    void updateIconTintsEveryClass();
    void updateIconLeavesOthersAlone();
    void switchingReTintsFollowers();
    void tintsOncePerColour();
    void colorizePixmapHasHardEdges();
    void imageExtKeepsAlpha();

private:
    // Lives as long as the test object and deletes the folder, with the settings in it, at the
    // end.
    QTemporaryDir m_home;
};

void TestThemeManager::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves; without this the
    // sheets could be missing.
    Q_INIT_RESOURCE(ui_theme);
    QVERIFY(m_home.isValid());
    // Has to precede OpenSettings, because Qt takes the settings folder from this variable. In the
    // wrong order, the clear() below could empty the user's own settings.
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    OpenSettings()->clear();
    // As the window hands it the program's store.
    ThemeManager::Instance()->UseSettings(TestStore());
}

void TestThemeManager::firstUseWithoutStoredTheme()
{
    // Off Windows there is no app-theme value, which selects the light theme; nothing is
    // stored before the theme is applied.
    ThemeManager *manager = ThemeManager::Instance();
    // Theme numbers are 0 for dark and 1 for light throughout.
    QCOMPARE(manager->Theme(), 1);
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::Theme));
    QCOMPARE(ThemeManager::Instance(), manager);
}

void TestThemeManager::initialTheme_data()
{
    QTest::addColumn<std::optional<bool>>("appsLight");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("theme");
    // A streamed value must have exactly the column's type, so "no system value" needs a typed
    // empty optional.
    const std::optional<bool> absent;
    // An invalid QVariant stands for "nothing stored"; initialTheme then writes no key.
    QTest::newRow("system dark") << std::optional<bool>(false) << QVariant() << 0;
    QTest::newRow("system light") << std::optional<bool>(true) << QVariant() << 1;
    QTest::newRow("no system value is light") << absent << QVariant() << 1;
    QTest::newRow("stored dark beats light system")
        << std::optional<bool>(true) << QVariant(0) << 0;
    QTest::newRow("stored light beats dark system")
        << std::optional<bool>(false) << QVariant(1) << 1;
    // A theme without a sheet would leave the window unstyled: unknown values are light.
    QTest::newRow("stored 7 is light") << std::optional<bool>(false) << QVariant(7) << 1;
    // The rows with unknown stored values all use a dark system, so the expected 1 cannot come
    // from falling back to the system value.
    QTest::newRow("stored -1 is light") << std::optional<bool>(false) << QVariant(-1) << 1;
    // The number is above 2147483647, the largest int, so it must not end up as a theme number
    // through conversion.
    QTest::newRow("stored huge number is light")
        << std::optional<bool>(false) << QVariant(QStringLiteral("99999999999")) << 1;
    // Converting this text to int fails and yields 0, which is the dark theme. The row proves that
    // a failed conversion is not taken for a stored 0.
    QTest::newRow("stored text is light")
        << std::optional<bool>(false) << QVariant(QStringLiteral("dark")) << 1;
}

void TestThemeManager::initialTheme()
{
    QFETCH(std::optional<bool>, appsLight);
    QFETCH(QVariant, stored);
    QFETCH(int, theme);
    // A new folder for each row keeps a stored value from leaking into the next one. It is
    // declared before the settings so that they are written and closed first.
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    if (stored.isValid())
        settings.setValue(QStringLiteral("General/THEME"), stored);
    // Both inputs are passed in, so the result depends neither on the machine nor on the shared
    // instance.
    QCOMPARE(ThemeManager::InitialTheme(appsLight, settings), theme);
}

void TestThemeManager::tintColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QColor>("colour");
    // Kinds 1 and 2 ask for the other theme's tint, while 0 and 3 get the theme's own. Disabled
    // wins over both.
    QTest::newRow("dark normal") << 0 << 0 << false << DarkTint;
    QTest::newRow("dark kind 3") << 0 << 3 << false << DarkTint;
    QTest::newRow("dark opposite 1") << 0 << 1 << false << LightTint;
    QTest::newRow("dark opposite 2") << 0 << 2 << false << LightTint;
    QTest::newRow("dark disabled") << 0 << 0 << true << Grey;
    QTest::newRow("light normal") << 1 << 0 << false << LightTint;
    QTest::newRow("light opposite") << 1 << 2 << false << DarkTint;
    QTest::newRow("light disabled opposite") << 1 << 1 << true << Grey;
    QTest::newRow("odd theme tints as light") << 7 << 0 << false << LightTint;
}

void TestThemeManager::tintColours()
{
    QFETCH(int, theme);
    QFETCH(int, kind);
    QFETCH(bool, disabled);
    QFETCH(QColor, colour);
    QWidget window;
    // The result is ignored, because the row before may have left the same theme in place and
    // SetTheme then returns false.
    ThemeManager::Instance()->SetTheme(theme, &window);
    const QColor tint = ThemeManager::Instance()->GetColor(kind, disabled);
    QCOMPARE(tint, colour);
    QCOMPARE(tint.alpha(), 255);
}

void TestThemeManager::setThemeOnlyOnChange()
{
    ThemeManager *manager = ThemeManager::Instance();
    QWidget window;
    manager->SetTheme(0, &window);
    // With the key gone and a marker sheet on the window, any write or reload by the next call
    // would show.
    OpenSettings()->remove(SettingsKey::Theme);
    window.setStyleSheet(QStringLiteral("QWidget { color: red; }"));

    // Setting the current theme again returns false and touches neither the store nor the sheet.
    QVERIFY(!manager->SetTheme(0, &window, &TestStore()));
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::Theme));
    QCOMPARE(window.styleSheet(), QStringLiteral("QWidget { color: red; }"));

    QVERIFY(manager->SetTheme(1, &window, &TestStore()));
    QCOMPARE(manager->Theme(), 1);
    QCOMPARE(OpenSettings()->value(SettingsKey::Theme).toInt(), 1);
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(1));
    // Guards the comparison above, which would also hold if both sides were empty.
    QVERIFY(window.styleSheet().contains(QStringLiteral("#DBDBDB")));
}

void TestThemeManager::applyStoresAndSetsSheet()
{
    ThemeManager *manager = ThemeManager::Instance();
    QWidget window;
    manager->SetTheme(0, &window);
    OpenSettings()->remove(SettingsKey::Theme);
    window.setStyleSheet(QString());

    // Unlike SetTheme, Apply does its work although the theme has not changed: the removed key and
    // the emptied sheet both come back.
    QVERIFY(manager->Apply(&window, &TestStore()));
    QCOMPARE(OpenSettings()->value(SettingsKey::Theme).toInt(), 0);
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(0));

    QWidget overlay;
    manager->LoadStyleSheet(&overlay);
    QCOMPARE(overlay.styleSheet(), ThemeManager::StyleSheet(0));
}

void TestThemeManager::storeThatWentIsNotWritten()
{
    // A window's store goes with it; the theme outlives both (ASan sees any write to it).
    ThemeManager *manager = ThemeManager::Instance();
    QWidget window;
    manager->SetTheme(0, &window, &TestStore());
    {
        SettingsStore windowStore;
        manager->UseSettings(windowStore);
        QVERIFY(manager->Apply(&window, &windowStore));
    }
    // No store is passed from here on, so the switch may reach the window but not the settings.
    QVERIFY(manager->SetTheme(1, &window));
    QVERIFY(manager->Apply(&window));
    // Still the 0 stored while a store was passed; the new 1 is known only to the manager and the
    // window.
    QCOMPARE(OpenSettings()->value(SettingsKey::Theme).toInt(), 0);
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(1));
}

void TestThemeManager::unknownThemeRemovesSheet()
{
    QWidget window;
    window.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    QVERIFY(ThemeManager::Instance()->SetTheme(5, &window));
    // Theme 5 has no sheet path, and the old sheet is cleared rather than kept.
    QVERIFY(window.styleSheet().isEmpty());
    QVERIFY(ThemeManager::StyleSheetPath(5).isEmpty());
    QCOMPARE(ThemeManager::StyleSheetPath(0), QStringLiteral(":/theme/resources/themes/dark.css"));
    QCOMPARE(ThemeManager::StyleSheetPath(1), QStringLiteral(":/theme/resources/themes/light.css"));
}

void TestThemeManager::updateIconTintsEveryClass_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("tint");
    QTest::newRow("dark") << 0 << DarkTint;
    QTest::newRow("light") << 1 << LightTint;
}

void TestThemeManager::updateIconTintsEveryClass()
{
    QFETCH(int, theme);
    QFETCH(QColor, tint);
    QWidget window;
    ThemeManager *manager = ThemeManager::Instance();
    manager->SetTheme(theme, &window);

    QToolButton toolButton;
    QPushButton pushButton;
    QAction action(nullptr);
    QLabel label;
    const QIcon icon(sampleGlyph());
    toolButton.setIcon(icon);
    pushButton.setIcon(icon);
    action.setIcon(icon);
    label.setPixmap(sampleGlyph());

    // The four classes share no icon interface, so they are handled as QObject; the casts give the
    // list a single element type.
    for (QObject *target :
         {static_cast<QObject *>(&toolButton), static_cast<QObject *>(&pushButton),
          static_cast<QObject *>(&action), static_cast<QObject *>(&label)}) {
        QCOMPARE(manager->UpdateIcon(target, 0), target);
        QVERIFY2(isSilhouette(ThemeManager::GetPixmap(target), tint),
                 target->metaObject()->className());
    }
    // The tinted icon must bring its own disabled picture, otherwise Qt would derive one that is
    // not exactly Grey.
    const QIcon tinted = toolButton.icon();
    QVERIFY(isSilhouette(tinted.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off), tint));
    QVERIFY(isSilhouette(tinted.pixmap(QSize(16, 16), QIcon::Disabled, QIcon::Off), Grey));
}

void TestThemeManager::updateIconLeavesOthersAlone()
{
    // A check box is a button with an icon too, but not one of the classes UpdateIcon handles.
    QCheckBox checkBox;
    checkBox.setIcon(QIcon(sampleGlyph()));
    QVERIFY(ThemeManager::GetPixmap(&checkBox).isNull());
    ThemeManager::Instance()->UpdateIcon(&checkBox, 0);
    // The glyph is still (200, 10, 10). Both tints are ruled out because the theme in force comes
    // from an earlier test.
    QVERIFY(!isSilhouette(checkBox.icon().pixmap(16, 16), DarkTint));
    QVERIFY(!isSilhouette(checkBox.icon().pixmap(16, 16), LightTint));

    // Targets without a picture, and a null target, must pass through without gaining an icon.
    QToolButton bare;
    QCOMPARE(ThemeManager::Instance()->UpdateIcon(&bare, 0), &bare);
    QVERIFY(bare.icon().isNull());
    QLabel empty;
    ThemeManager::Instance()->UpdateIcon(&empty, 0);
    QVERIFY(empty.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(ThemeManager::Instance()->UpdateIcon(nullptr, 0), nullptr);
}

void TestThemeManager::switchingReTintsFollowers()
{
    ThemeManager *manager = ThemeManager::Instance();
    QWidget window;
    manager->SetTheme(0, &window);
    auto *button = new ThemedButton(&window);
    button->setIcon(QIcon(sampleGlyph()));
    manager->UpdateIcon(button, 0);
    // A shown window is polished; only then does a new sheet reach its children.
    window.ensurePolished();
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(button), DarkTint));

    // UpdateIcon is not called here: the new sheet causes a StyleChange, and ThemedButton reacts
    // to it.
    QVERIFY(manager->SetTheme(1, &window));
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(button), LightTint));
    // Switching back shows that a glyph already tinted once can be tinted again.
    QVERIFY(manager->SetTheme(0, &window));
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(button), DarkTint));
}

void TestThemeManager::tintsOncePerColour()
{
    ThemeManager *manager = ThemeManager::Instance();
    QWidget window;
    manager->SetTheme(0, &window);
    // Two buttons with their own copies of one image, as two forms load it.
    auto *first = new ThemedButton(&window);
    auto *second = new ThemedButton(&window);
    first->setIcon(QIcon(sampleGlyph()));
    second->setIcon(QIcon(sampleGlyph()));
    manager->UpdateIcon(first, 0);
    manager->UpdateIcon(second, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Icons with equal cache keys share their data. The two sources had different keys, so
    // equality here means that one tinted result serves both buttons.
    const qint64 tinted = first->icon().cacheKey();
    QCOMPARE(second->icon().cacheKey(), tinted);

    // Another sheet of the same theme: a style change, but the colour stays.
    window.setStyleSheet(window.styleSheet() + QStringLiteral("\nQWidget {}"));
    QCOMPARE(first->icon().cacheKey(), tinted);
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(first), DarkTint));

    QVERIFY(manager->SetTheme(1, &window));
    QVERIFY(first->icon().cacheKey() != tinted);
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(first), LightTint));
    QCOMPARE(second->icon().cacheKey(), first->icon().cacheKey());
    // A new image is tinted although the colour is the same.
    first->setIcon(QIcon(sampleGlyph()));
    // A shortcut that compared only the colour would leave the red glyph in place.
    manager->UpdateIcon(first, 0);
    QVERIFY(isSilhouette(ThemeManager::GetPixmap(first), LightTint));
    manager->SetTheme(0, &window);
}

void TestThemeManager::colorizePixmapHasHardEdges()
{
    QPixmap pixmap = sampleGlyph();
    ThemeManager::ColorizePixmap(pixmap, QColor(1, 2, 3));
    // The soft column at x = 4 becomes fully opaque like the rest.
    QVERIFY(isSilhouette(pixmap, QColor(1, 2, 3)));
    // A null pixmap is accepted and stays null.
    QPixmap null;
    ThemeManager::ColorizePixmap(null, QColor(1, 2, 3));
    QVERIFY(null.isNull());
}

void TestThemeManager::imageExtKeepsAlpha()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("soft.png"));
    QImage source(3, 1, QImage::Format_ARGB32);
    // PNG stores colour and alpha separately, so the colour under alpha 0 survives saving and can
    // be checked below.
    source.setPixel(0, 0, qRgba(10, 20, 30, 0));
    source.setPixel(1, 0, qRgba(200, 100, 50, 128));
    source.setPixel(2, 0, qRgba(0, 0, 0, 255));
    QVERIFY(source.save(path, "PNG"));

    ImageExt image(path);
    QVERIFY(!image.isNull());
    image.Colorize(QColor(250, 250, 250));
    // A fully transparent pixel keeps even its hidden colour.
    QCOMPARE(image.pixel(0, 0), qRgba(10, 20, 30, 0));
    // The colour is replaced but alpha 128 stays, whereas ColorizePixmap would raise it to 255.
    QCOMPARE(image.pixel(1, 0), qRgba(250, 250, 250, 128));
    QCOMPARE(image.pixel(2, 0), qRgba(250, 250, 250, 255));

    // A file that cannot be loaded leaves a null image, and colouring it must do nothing.
    ImageExt missing(dir.filePath(QStringLiteral("none.png")));
    missing.Colorize(QColor(1, 1, 1));
    QVERIFY(missing.isNull());
}

QTEST_MAIN(TestThemeManager)
#include "tst_thememanager.moc"
