#include "windowmainfixture.h"

// A file name longer than a line of the question about it: the user still sees which file.
class TestLongFileName : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void replaceQuestionShowsTheName();
};

void TestLongFileName::replaceQuestionShowsTheName()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // With a suffix of its own, which the file dialog completes no further: the program does,
    // and asks about the completed name.
    const QString typed =
        QStringLiteral("Start-") + QString(160, QLatin1Char('m')) + QStringLiteral("-End.v2");
    const QString name = typed + QStringLiteral(".zepdx3");
    {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    WindowMain window(TestStore());
    window.Documents().SetFileDialogOptions(QFileDialog::DontUseNativeDialog);
    window.show();
    CreateOwnProfile(window);
    TestStore().SetLastPath(folder.path());

    const QString full = name + QStringLiteral(" already exists.\nDo you want to replace it?");
    QString shownName, tip, description;
    bool fits = false, inWindow = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        auto *label = Child<QLabel>(question, "label");
        shownName = label->text().section(QLatin1Char(' '), 0, 0);
        fits = label->fontMetrics().horizontalAdvance(shownName) <= label->contentsRect().width();
        inWindow = QRect(QPoint(), window.size())
                       .contains(QRect(question->mapTo(&window, QPoint()), question->size()));
        tip = label->toolTip();
        description = label->accessibleDescription();
        QTest::mouseClick(Child<QPushButton>(question, "btnNegative"), Qt::LeftButton);
    });
    AnswerModal<QFileDialog>(&window,
                             [typed](QFileDialog *dialog) { TypeIntoFileDialog(dialog, typed); });
    Child<QAction>(&window, "actionSaveAs")->trigger();

    // Both ends of the name, on one line within the box.
    QVERIFY2(fits, qPrintable(shownName));
    QVERIFY(shownName.startsWith(QLatin1String("Start-")));
    // Where the ellipsis falls depends on the font and the box: the end shown is the name's.
    const QString end = shownName.section(QChar(0x2026), -1);
    QVERIFY2(end.size() > Protocol::FileSuffix.size() + 1 && name.endsWith(end),
             qPrintable(shownName));
    QVERIFY(inWindow);
    QCOMPARE(tip, full);
    QCOMPARE(description, full);
}

QTEST_MAIN(TestLongFileName)
#include "tst_longfilename.moc"
