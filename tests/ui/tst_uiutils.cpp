#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QValidator>

#include "support/storedsettings.h"
#include "support/teststore.h"
#include "ui/settings.h"
#include "ui/uiutils.h"

Q_DECLARE_METATYPE(QValidator::State)

class TestUiUtils : public QObject
{
    Q_OBJECT

private slots:
    void ipValidator_data();
    void ipValidator();
    void formatNumber_data();
    void formatNumber();
    void formatNumberFollowsSetting();
    void makeTableItem_data();
    void makeTableItem();
    void selectedRow_data();
    void selectedRow();
};

void TestUiUtils::ipValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QValidator::State>("state");

    QTest::newRow("whole address") << "192.168.0.11" << QValidator::Acceptable;
    QTest::newRow("zero address") << "0.0.0.0" << QValidator::Acceptable;
    QTest::newRow("top octets") << "255.255.255.255" << QValidator::Acceptable;
    QTest::newRow("leading zeros") << "192.168.010.001" << QValidator::Acceptable;
    QTest::newRow("three zeros") << "000.007.0.1" << QValidator::Acceptable;
    QTest::newRow("while typing") << "192.168." << QValidator::Intermediate;
    QTest::newRow("empty") << "" << QValidator::Intermediate;
    QTest::newRow("three groups") << "10.0.0" << QValidator::Intermediate;
    QTest::newRow("octet 256") << "192.168.0.256" << QValidator::Invalid;
    QTest::newRow("four digits") << "0192.168.0.1" << QValidator::Invalid;
    QTest::newRow("fifth group") << "192.168.0.1.5" << QValidator::Invalid;
    QTest::newRow("trailing dot after four") << "192.168.0.1." << QValidator::Invalid;
    QTest::newRow("letters") << "192.168.a.1" << QValidator::Invalid;
    QTest::newRow("blank") << "192.168 .0.1" << QValidator::Invalid;
}

void TestUiUtils::ipValidator()
{
    QFETCH(QString, text);
    QFETCH(QValidator::State, state);
    QLineEdit edit;
    SetIpValidator(&edit);
    const QValidator *validator = edit.validator();
    QVERIFY(validator);
    QCOMPARE(validator->parent(), &edit);
    int position = text.size();
    QCOMPARE(validator->validate(text, position), state);
}

void TestUiUtils::formatNumber_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");

    QTest::newRow("decimal 255") << 255 << 0 << "255";
    QTest::newRow("hex 255 lower case") << 255 << 1 << "ff";
    QTest::newRow("hex no leading zeros") << 10 << 1 << "a";
    QTest::newRow("decimal zero") << 0 << 0 << "0";
    QTest::newRow("hex zero") << 0 << 1 << "0";
    QTest::newRow("decimal above a byte") << 256 << 0 << "256";
    QTest::newRow("hex above a byte") << 4096 << 1 << "1000";
    QTest::newRow("decimal negative") << -1 << 0 << "-1";
    QTest::newRow("hex negative is signed, not two's complement") << -255 << 1 << "-ff";
    QTest::newRow("hex lowest int") << int(0x80000000) << 1 << "-80000000";
    QTest::newRow("hex highest int") << 0x7fffffff << 1 << "7fffffff";
    QTest::newRow("unknown format 2") << 255 << 2 << "Err";
    QTest::newRow("negative format") << 255 << -1 << "Err";
}

void TestUiUtils::formatNumber()
{
    QFETCH(int, value);
    QFETCH(int, format);
    QFETCH(QString, text);
    QCOMPARE(FormatNumber(value, format), text);
}

void TestUiUtils::formatNumberFollowsSetting()
{
    TestStore().SetNumberFormat(1);
    QCOMPARE(FormatNumber(255, TestStore().NumberFormat()), QString("ff"));
    TestStore().SetNumberFormat(0);
    QCOMPARE(FormatNumber(255, TestStore().NumberFormat()), QString("255"));
    TestStore().SetNumberFormat(2);
    QCOMPARE(FormatNumber(255, TestStore().NumberFormat()), QString("Err"));
    TestStore().SetNumberFormat(0);
}

void TestUiUtils::makeTableItem_data()
{
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("weight");
    QTest::newRow("bold") << true << 75;
    QTest::newRow("normal") << false << 50;
}

void TestUiUtils::makeTableItem()
{
    QFETCH(bool, bold);
    QFETCH(int, weight);
    QTableWidget table(1, 1);
    QTableWidgetItem *item = MakeTableItem("cell", bold);
    table.setItem(0, 0, item);
    QCOMPARE(item->text(), QString("cell"));
    QCOMPARE(item->type(), int(QTableWidgetItem::Type));
    QCOMPARE(item->font().weight(), weight);
    QCOMPARE(int(item->flags()), 33);
    QVERIFY(!(item->flags() & Qt::ItemIsEditable));
}

void TestUiUtils::selectedRow_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("wholeRow");
    QTest::addColumn<int>("row");

    QTest::newRow("no selection") << -1 << true << -1;
    QTest::newRow("third row") << 2 << true << 2;
    QTest::newRow("first row") << 0 << true << 0;
    QTest::newRow("single cell is no row") << 1 << false << -1;
}

void TestUiUtils::selectedRow()
{
    QFETCH(int, select);
    QFETCH(bool, wholeRow);
    QFETCH(int, row);
    QTableWidget table(4, 2);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setSelectionBehavior(wholeRow ? QAbstractItemView::SelectRows
                                        : QAbstractItemView::SelectItems);
    if (select >= 0) {
        if (wholeRow)
            table.selectRow(select);
        else
            table.setCurrentCell(select, 1);
    }
    QCOMPARE(SelectedRow(&table), row);
}

QTEST_MAIN(TestUiUtils)
#include "tst_uiutils.moc"
