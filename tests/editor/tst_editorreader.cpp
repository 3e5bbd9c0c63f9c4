#include <QComboBox>
#include <QTest>

#include "editorfixture.h"
#include "model/protocolfield.h"
#include "support/screenreader.h"
#include "ui/accessible/accessiblefactories.h"

// The editor's pages as a screen reader reads them.
class TestEditorReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void comboReadsItsLabel();
    void sharedPageTellsNewValues();
};

void TestEditorReader::initTestCase()
{
    InstallAccessibleFactories();
}

// A combo box is read with the label beside it: the label is its buddy, or the buddy's row
// mate (gross and net), and the combo's relation names it.
void TestEditorReader::comboReadsItsLabel()
{
    EditorFixture f;
    f.Show(Protocol(0, true), MarkerProtocolData);
    QStringList faults;
    const QList<QComboBox *> combos = f.editor.findChildren<QComboBox *>();
    QVERIFY(combos.size() >= 31);
    for (QComboBox *combo : combos) {
        // The generated form names each field after its label.
        const QString label = combo->accessibleName();
        const QStringList read = ScreenReader::LabelledBy(combo);
        if (label.isEmpty() || read.value(0) != label)
            faults.append(combo->objectName() + QLatin1String(": labelled by ")
                          + read.join(QLatin1Char('|')) + QLatin1String(" beside ") + label);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Motion and overload share one page: going from one to the other tells a reader the type
// that the page now shows, which it would otherwise keep from the row before.
void TestEditorReader::sharedPageTellsNewValues()
{
    Protocol profile(0, false);
    profile.SetValue(1, FieldMarkerType, MarkerMotion);
    profile.SetValue(3, FieldMarkerType, MarkerOverload);
    EditorFixture f;
    f.Show(profile, MarkerMotion);
    auto *type = f.Child<QComboBox>("cbxType");
    auto *position = f.Child<QWidget>("sbxPosition");
    const QString before = type->currentText();

    ScreenReader reader;
    if (!ScreenReader::Listens())
        QSKIP("Qt's accessibility cannot be turned on in this build");
    f.editor.SelectMarker(MarkerOverload);
    QVERIFY(type->currentText() != before);
    QVERIFY(ScreenReader::Count(QAccessible::ValueChanged, type) >= 1);
#ifdef Q_OS_WIN
    // There a combo box is named by its label, which stays: only its value is new.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, type), 0);
#else
    // Qt on Linux names a combo box by its current text.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, type), 1);
    const ScreenReader::Event last = [&] {
        for (auto it = ScreenReader::events().crbegin(); it != ScreenReader::events().crend(); ++it)
            if (it->object == type && it->type == QAccessible::NameChanged)
                return *it;
        return ScreenReader::Event{};
    }();
    QCOMPARE(last.name, ScreenReader::Text(type, QAccessible::Name));
#endif
    // What stays the same is not told again.
    QCOMPARE(ScreenReader::Count(QAccessible::NameChanged, position), 0);
}

QTEST_MAIN(TestEditorReader)
#include "tst_editorreader.moc"
