#pragma once

#include <QApplication>
#include <QTest>

// Keys as the user types them: into whatever has the keyboard.

inline QWidget *Focus()
{
    return QApplication::focusWidget();
}

inline void Key(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focus = Focus();
    QVERIFY2(focus, "nothing has the keyboard");
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}
