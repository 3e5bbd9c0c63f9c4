#include "support/storedsettings.h"
#include "windowmainfixture.h"

// Unsaved changes: the question before a new profile, an open or closing, and what counts
// as a change.
class TestWindowMainUnsaved : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void unsavedChanges_data();
    void unsavedChanges();
    void closeCancelledKeepsWindow();
    void documentCommandsWaitForTheQuestion();
    void typedTextIsUnsavedWork_data();
    void typedTextIsUnsavedWork();
    void questionCloseButtonKeepsWork();
    void menusStayWhenTheMarkComes();
};

void TestWindowMainUnsaved::unsavedChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("saved");

    QTest::newRow("no changes: no question") << false << -1 << true << false;
    QTest::newRow("save answer saves first") << true << 0 << true << true;
    QTest::newRow("cancel keeps the changes") << true << 1 << false << false;
    QTest::newRow("discard goes on unsaved") << true << 2 << true << false;
}

void TestWindowMainUnsaved::unsavedChanges()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, goOn);
    QFETCH(bool, saved);
    const QString path = ProfilePath("unsaved.zepdx3");
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, path);
    if (changed)
        ChangeName(window, QStringLiteral("Unsaved"));

    QString message;
    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        asked = true;
        message = Child<QLabel>(question, "label")->text();
        const std::function<void()> answers[] = {[question] { question->Positive(); },
                                                 [question] { question->Neutral(); },
                                                 [question] { question->Negative(); }};
        answers[answer]();
    });
    QCOMPARE(window.Documents().AskSaveChanges(QStringLiteral("Sure?"), QStringLiteral("Save"),
                                               QStringLiteral("Discard")),
             goOn);
    QCOMPARE(asked, changed);
    if (asked)
        QCOMPARE(message, QStringLiteral("Sure?"));
    QCOMPARE(Editor(window)->CanUndo(), changed && !saved);
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(path, nullptr));
    QCOMPARE(onDisk.GetValue(FieldName).toString() == QStringLiteral("Unsaved"), saved);
}

void TestWindowMainUnsaved::closeCancelledKeepsWindow()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("closing.zepdx3"));
    ChangeName(window, QStringLiteral("Edited"));
    OpenSettings()->clear();
    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) { question->Neutral(); });
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(!SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));

    AnswerNext<DialogQuestion>(&window, [](DialogQuestion *question) { question->Negative(); });
    QVERIFY(window.close());
    QVERIFY(SettingsContains(*OpenSettings(), SettingsKey::WindowMainGeometry));
}

void TestWindowMainUnsaved::documentCommandsWaitForTheQuestion()
{
    const QString dropped = ProfilePath("waiting.zepdx3");
    QVERIFY(WriteProfile(dropped, 0));
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("asking.zepdx3"));
    ChangeName(window, QStringLiteral("Unsaved"));

    bool stillAsked = false;
    AnswerNext<DialogQuestion>(&window, [&](DialogQuestion *question) {
        // Neither may replace the question that the close is waiting for.
        Drop(window, {dropped});
        QMetaObject::invokeMethod(&window, "on_actionNew_triggered");
        QMetaObject::invokeMethod(&window, "on_actionSave_triggered");
        stillAsked = window.GetOverlayComponent()->Overlay()->Content() == question;
        question->Neutral();
    });
    QVERIFY(!window.close());
    QVERIFY(stillAsked);
    QCOMPARE(Editor(window)->protocol.filePath, ProfilePath("asking.zepdx3"));
    QVERIFY(Editor(window)->CanUndo());
    QVERIFY(!window.IsBusy());
}

void TestWindowMainUnsaved::typedTextIsUnsavedWork_data()
{
    QTest::addColumn<QString>("road");

    QTest::newRow("title-bar close button") << "close button";
    QTest::newRow("close request of the window system") << "close request";
    QTest::newRow("Ctrl+N") << "new";
    QTest::newRow("Ctrl+O") << "open";
}

void TestWindowMainUnsaved::typedTextIsUnsavedWork()
{
    QFETCH(QString, road);
    const QString path = ProfilePath("typed.zepdx3");
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, path);
    QVERIFY(Activate(window));
    Editor(window)->SelectMarker(MarkerProtocolData);
    auto *name = Child<QLineEdit>(Editor(window), "ledName");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("Typed"));
    QCOMPARE(QApplication::focusWidget(), name);

    bool asked = false;
    AnswerNext<DialogQuestion>(&window, [&asked](DialogQuestion *question) {
        asked = true;
        QTest::mouseClick(Child<QPushButton>(question, "btnPositive"), Qt::LeftButton);
    });
    if (road == QLatin1String("close button")) {
        QTest::mouseClick(Child<QToolButton>(&window, "btnClose"), Qt::LeftButton);
        QVERIFY(!window.isVisible());
    } else if (road == QLatin1String("close request")) {
        QCloseEvent event;
        QCoreApplication::sendEvent(&window, &event);
        QVERIFY(event.isAccepted());
    } else if (road == QLatin1String("new")) {
        AnswerNext<DialogNewProtocol>(&window,
                                      [](DialogNewProtocol *dialog) { dialog->Neutral(); });
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    } else {
        AnswerModal<QFileDialog>(&window, [](QFileDialog *dialog) { dialog->reject(); });
        QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    }
    QVERIFY(asked);
    Protocol onDisk(-1, false);
    QVERIFY(onDisk.Load(path, nullptr));
    QVERIFY(name->text().endsWith(QLatin1String("Typed")));
    QCOMPARE(onDisk.GetValue(FieldName).toString(), name->text());
    QVERIFY(!Editor(window)->CanUndo());
}

void TestWindowMainUnsaved::questionCloseButtonKeepsWork()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("questionclose.zepdx3"));
    ChangeName(window, QStringLiteral("Kept"));
    QVERIFY(Activate(window));
    bool clicked = false;
    AnswerNext<DialogQuestion>(&window, [&window, &clicked](DialogQuestion *) {
        auto *overlay = window.GetOverlayComponent()->Overlay();
        auto *close = Child<QToolButton>(overlay, "btnClose");
        clicked = close && close->isVisible();
        if (close)
            QTest::mouseClick(close, Qt::LeftButton);
    });
    QVERIFY(!window.close());
    QVERIFY(clicked);
    QVERIFY(window.isVisible());
    QVERIFY(Editor(window)->CanUndo());
    QCOMPARE(Editor(window)->protocol.GetValue(FieldName).toString(), QStringLiteral("Kept"));
}

// The unsaved mark after the title leaves the title-bar menus where they are: a change and its
// undo do not make the menus jump under the pointer.
void TestWindowMainUnsaved::menusStayWhenTheMarkComes()
{
    WindowMain window(TestStore());
    window.show();
    LoadOwnProfile(window, ProfilePath("marked.zepdx3"));
    QVERIFY(Activate(window));
    auto *title = Child<QLabel>(&window, "lblTitle");
    auto *menu = Child<QToolButton>(&window, "btnFile");
    const int at = menu->mapTo(&window, QPoint()).x();
    Editor(window)->SelectMarker(MarkerProtocolData);
    auto *name = Child<QLineEdit>(Editor(window), "ledName");
    name->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, QStringLiteral("X"));
    QTRY_VERIFY(title->text().endsWith(QLatin1Char('*')));
    // Laid out whole, not cut.
    QTRY_VERIFY(title->width() >= title->sizeHint().width());
    QCOMPARE(menu->mapTo(&window, QPoint()).x(), at);
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!title->text().endsWith(QLatin1Char('*')));
    QCOMPARE(menu->mapTo(&window, QPoint()).x(), at);
}

QTEST_MAIN(TestWindowMainUnsaved)
#include "tst_windowmainunsaved.moc"
