#include <QTest>

#include "app/saveasproposal.h"

// Where Save As starts and which file it writes, without a dialog.
class TestSaveAsProposal : public QObject
{
    Q_OBJECT

private slots:
    void start_data();
    void start();
    void completed_data();
    void completed();
};

void TestSaveAsProposal::start_data()
{
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("lastFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("start");

    QTest::newRow("own file wins over folder and name") << "/data/own.zepdx3"
                                                        << "/last"
                                                        << "Rhewa 83 Plus"
                                                        << "/data/own.zepdx3";
    QTest::newRow("no own file: the name in the last folder") << QString() << "/last"
                                                              << "Rhewa 83 Plus"
                                                              << "/last/Rhewa 83 Plus - profile";
    QTest::newRow("no own file, no name: the last folder alone")
        << QString() << "/last" << QString() << "/last";
    QTest::newRow("no last folder: the name below the root") << QString() << QString() << "Scale"
                                                             << "/Scale - profile";
    QTest::newRow("nothing at all: the dialog's own folder")
        << QString() << QString() << QString() << QString();
}

void TestSaveAsProposal::start()
{
    QFETCH(QString, filePath);
    QFETCH(QString, lastFolder);
    QFETCH(QString, name);
    QFETCH(QString, start);
    QCOMPARE(SaveAsProposal::Start(filePath, lastFolder, name, QStringLiteral("profile")), start);
}

void TestSaveAsProposal::completed_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");

    QTest::newRow("profile suffix kept") << "/d/scale.zepdx3"
                                         << "/d/scale.zepdx3";
    QTest::newRow("no suffix: added") << "/d/scale"
                                      << "/d/scale.zepdx3";
    QTest::newRow("another suffix: added behind it") << "/d/scale.dx2"
                                                     << "/d/scale.dx2.zepdx3";
    QTest::newRow("suffix in another case: added") << "/d/scale.ZEPDX3"
                                                   << "/d/scale.ZEPDX3.zepdx3";
    QTest::newRow("dot in a folder name only") << "/d.zepdx3/scale"
                                               << "/d.zepdx3/scale.zepdx3";
    QTest::newRow("suffix alone as the name") << "/d/.zepdx3"
                                              << "/d/.zepdx3";
}

void TestSaveAsProposal::completed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    QCOMPARE(SaveAsProposal::Completed(chosen), path);
}

QTEST_APPLESS_MAIN(TestSaveAsProposal)

#include "tst_saveasproposal.moc"
