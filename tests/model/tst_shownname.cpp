#include <QTest>

#include "model/shownname.h"

// Names from files as the program shows them: what would turn or break the text is written
// out, the rest of the name stays as it is.
class TestShownName : public QObject
{
    Q_OBJECT

private slots:
    void nameIsShownSafely_data();
    void nameIsShownSafely();
};

void TestShownName::nameIsShownSafely_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "profile.zepdx3"
                           << "profile.zepdx3";
    QTest::newRow("letters of other scripts")
        << QStringLiteral("Wa\u017Cenie \u05E9\u05DC\u05D5\u05DD")
        << QStringLiteral("Wa\u017Cenie \u05E9\u05DC\u05D5\u05DD");
    QTest::newRow("right-to-left override")
        << QStringLiteral("invoice\u202Egpj.zepdx3") << "invoice\\u202Egpj.zepdx3";
    QTest::newRow("isolate and mark")
        << QStringLiteral("a\u2067b\u200Fc\u061C") << "a\\u2067b\\u200Fc\\u061C";
    QTest::newRow("new line and tab") << "two\nlines\t"
                                      << "two\\u000Alines\\u0009";
    QTest::newRow("C1 control and line separator")
        << QStringLiteral("a\u0085b\u2028") << "a\\u0085b\\u2028";
}

void TestShownName::nameIsShownSafely()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(ShownName(name), shown);
}

QTEST_GUILESS_MAIN(TestShownName)
#include "tst_shownname.moc"
