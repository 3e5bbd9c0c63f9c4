#include <QTest>
#include <QWidget>

#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/settings.h"
#include "ui/thememanager.h"

// The theme is decided once per process, from what the store holds at first use: this test
// has a process of its own, started with a value no theme answers to.
class TestStoredTheme : public QObject
{
    Q_OBJECT

private slots:
    void unknownStoredThemeStylesTheWindowLight();
};

void TestStoredTheme::unknownStoredThemeStylesTheWindowLight()
{
    Q_INIT_RESOURCE(ui_theme);
    // As another program version or a hand edit would leave it.
    OpenSettings()->setValue(SettingsKey::Theme, 7);

    QTest::ignoreMessage(QtWarningMsg, "Unknown stored theme 7 - using the light theme");
    ThemeManager *manager = ThemeManager::Instance();
    manager->UseSettings(TestStore());
    QCOMPARE(manager->Theme(), 1);
    QWidget window;
    QVERIFY(manager->Apply(&window, &TestStore()));
    QVERIFY(!window.styleSheet().isEmpty());
    QCOMPARE(window.styleSheet(), ThemeManager::StyleSheet(1));
    QCOMPARE(SettingsValue(*OpenSettings(), SettingsKey::Theme).toInt(), 1);
}

QTEST_MAIN(TestStoredTheme)
#include "tst_storedtheme.moc"
