#include "windowmainfixture.h"

#include "support/focuskeys.h"

// The undo and redo keys act on the profile's history wherever the keyboard is in the editor,
// and a number typed into a spin box is one step, as a typed text is.
class TestUndoKeys : public QObject, private WindowMainFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { InitFixture(); }
    void init() { OpenSettings()->clear(); }
    void keysInTheTypedField_data();
    void keysInTheTypedField();
    void typedNumberIsOneStep_data();
    void typedNumberIsOneStep();

private:
    // The window on the editor page of an own profile, the keyboard in the field.
    QWidget *FocusField(WindowMain &window, const char *name);
};

QWidget *TestUndoKeys::FocusField(WindowMain &window, const char *name)
{
    LoadOwnProfile(window, ProfilePath(QStringLiteral("keys.zepdx3")));
    window.show();
    if (!Activate(window))
        return nullptr;
    auto *field = Child<QWidget>(Editor(window), name);
    field->setFocus(Qt::TabFocusReason);
    return Focus() == field ? field : nullptr;
}

void TestUndoKeys::keysInTheTypedField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");

    for (const char *field : {"ledName", "sbxLanPort"}) {
        QTest::addRow("%s, redo by Ctrl+Y", field)
            << field << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::addRow("%s, redo by Ctrl+Shift+Z", field)
            << field << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
}

void TestUndoKeys::keysInTheTypedField()
{
    QFETCH(QString, field);
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);

    WindowMain window(TestStore());
    QWidget *edit = FocusField(window, qPrintable(field));
    QVERIFY(edit);
    const Protocol before = Editor(window)->protocol;
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focus(), QStringLiteral("3001"));
    const Protocol typed = Editor(window)->protocol;
    QVERIFY(typed != before);

    // Still in the field: the typing so far is the step undone.
    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Focus(), edit);
    QVERIFY(Editor(window)->protocol == before);
    QVERIFY(!Editor(window)->CanUndo());
    Key(redoKey, Qt::KeyboardModifiers(redoModifiers));
    QVERIFY(Editor(window)->protocol == typed);
    const QString shown = field == QLatin1String("ledName")
                              ? Child<QLineEdit>(Editor(window), "ledName")->text()
                              : Child<QSpinBox>(Editor(window), "sbxLanPort")->text();
    QCOMPARE(shown, QStringLiteral("3001"));
}

void TestUndoKeys::typedNumberIsOneStep_data()
{
    QTest::addColumn<int>("end");
    QTest::newRow("Tab to another field") << int(Qt::Key_Tab);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void TestUndoKeys::typedNumberIsOneStep()
{
    QFETCH(int, end);

    WindowMain window(TestStore());
    auto *port = qobject_cast<QSpinBox *>(FocusField(window, "sbxLanPort"));
    QVERIFY(port);
    const int before = Editor(window)->protocol.connectionData.port;
    QVERIFY(before != 3001);
    Key(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(port, QStringLiteral("3001"));
    Key(end);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), 3001);
    QCOMPARE(Editor(window)->UndoStack().count(), 1);

    Key(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(int(Editor(window)->protocol.connectionData.port), before);
    QCOMPARE(port->value(), before);
    QVERIFY(!Editor(window)->CanUndo());
}

QTEST_MAIN(TestUndoKeys)
#include "tst_undokeys.moc"
