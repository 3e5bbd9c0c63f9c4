/*
 * Checks a uic-generated editor form against a tab-separated table of the objects it should
 * contain. The table is read once, before the tests run, and two forms are then built: one in the
 * source language and one while a translator that prefixes texts is installed. A walk over each
 * form indexes its objects by name, and the data-driven tests look up each table row in those
 * indexes to compare class, place, layout, widget settings and texts. Tests that change widgets
 * build their own form, so the two shared ones stay as setupUi left them. Whatever the table does
 * not describe, such as the page order, the data list and how retranslation behaves, has its
 * expected values in the tests.
 */
#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>

#include "ui/adtextedit.h"
#include "ui/countinglineedit.h"
#include "ui/pushbuttonflat.h"
#include "ui/toolbuttonmenu.h"
#include "ui/widgetbidirectionalframe.h"
#include "ui/widgetbytepicker.h"
#include "ui/widgetignoredbytes.h"
#include "ui_widgetmarkeredit.h"

namespace {

// The macro has to expand to a string literal, because it is joined to the rest of the path at
// compile time.
const QString objectTable =
    QStringLiteral(DALMIX_TEST_DATA_DIR "/editor/data/widgetmarkeredit_objects.tsv");
// The translation context that uic passes for this form's texts, which is the form's class name.
// MarkingTranslator compares against it.
const char formContext[] = "WidgetMarkerEdit";

// Makes a translated text tell itself apart from its source: "Form" becomes "~Form".
QString marked(const QString &text)
{
    return QStringLiteral("~") + text;
}

// Hosts the generated form the way the profile editor does.
class FormHost : public QWidget
{
public:
    // The widgets created here become children of the host and are destroyed with it; ui only
    // keeps plain pointers to them.
    FormHost() { ui.setupUi(this); }

    Ui::WidgetMarkerEdit ui;
};

// Prefixes every text of the form's context: translated texts change, fixed ones do not.
class MarkingTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report an empty translator and
    // installTranslator would return false, which the tests treat as a failure.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // A null string means "no translation here", so texts from other contexts, such as Qt's
        // own, keep their source form.
        if (qstrcmp(context, formContext) != 0)
            return QString();
        return marked(QString::fromUtf8(sourceText));
    }
};

// One line of the object table: object, class, parent, place and its settings.
struct FormObject
{
    QString name;
    QString className;
    QString parent;
    // One of "-" (the parent's own layout), "page" (in a stack), "content" (of a scroll area),
    // "pane" (of a splitter) or "@" followed by a layout position that itemAtPlace understands.
    QString place;
    // A multi-hash because some keys may repeat on one line: a layout can list several "spacer"
    // settings and a widget several "prop" settings.
    QMultiHash<QString, QString> settings;

    bool has(const QString &key) const { return settings.contains(key); }
    QString value(const QString &key) const { return settings.value(key); }
    // Gives 0 for a missing key as well as for a value that is not a number, so callers test has()
    // first wherever the two cases must differ.
    int number(const QString &key) const { return settings.value(key).toInt(); }
};

// Rows keep the order of the file, which focusFollowsCreationOrder depends on. A file that can't
// be opened gives an empty list, and initTestCase turns that into a failure.
QVector<FormObject> readObjectTable(const QString &path)
{
    QVector<FormObject> objects;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return objects;
    while (!file.atEnd()) {
        // Drops the line break. The last line needs one too, or it would lose its final character.
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Lines with fewer than four fields are dropped without a message; the size comparison in
        // objectNamesAreUnique is what notices a row lost this way.
        if (fields.size() < 4)
            continue;
        FormObject object{fields.at(0), fields.at(1), fields.at(2), fields.at(3), {}};
        for (int i = 4; i < fields.size(); ++i) {
            // Splits at the first equals sign, so a value may hold further ones: "text=a=b" gives
            // the key "text" and the value "a=b". A field without one, such as "centred", is a
            // flag that has() finds and whose value is empty.
            const int equals = fields.at(i).indexOf(QLatin1Char('='));
            if (equals < 0)
                object.settings.insert(fields.at(i), QString());
            else
                object.settings.insert(fields.at(i).left(equals), fields.at(i).mid(equals + 1));
        }
        objects.append(object);
    }
    return objects;
}

// The objects that the form names itself. Custom widgets and Qt's composite widgets keep
// their own children (the counting line edit has its own "label"), so the walk stops there.
void collectFormObjects(QObject *object, QHash<QString, QList<QObject *>> &found)
{
    // Matched against the exact class name, so a class derived from one of these is recorded but
    // not entered. Layouts are not entered either: the widgets they arrange are children of the
    // widget that owns the layout.
    static const QStringList containers{QStringLiteral("QWidget"), QStringLiteral("QGroupBox"),
                                        QStringLiteral("QScrollArea"),
                                        QStringLiteral("QStackedWidget"),
                                        QStringLiteral("QSplitter")};
    for (QObject *child : object->children()) {
        const QString name = child->objectName();
        // The content of a scroll area hangs below its viewport, whose name starts with "qt_".
        // Without this branch the next test would skip the viewport and everything inside it.
        if (name == QLatin1String("qt_scrollarea_viewport")) {
            collectFormObjects(child, found);
            continue;
        }
        // Leaves out unnamed children and Qt's internal helpers, such as the handles of a
        // splitter.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // Objects sharing a name are collected in one list instead of replacing each other, so
        // that the tests can detect duplicates.
        found[name].append(child);
        if (containers.contains(QLatin1String(child->metaObject()->className())))
            collectFormObjects(child, found);
    }
}

// The name must be spelled as in the enum, for example "Expanding". An unknown name yields -1,
// which equals no real policy, so the comparison in the caller fails.
QSizePolicy::Policy policyNamed(const QString &name)
{
    const QMetaEnum policies = QMetaEnum::fromType<QSizePolicy::Policy>();
    return QSizePolicy::Policy(policies.keyToValue(name.toLatin1().constData()));
}

// The item of a box layout (@k, 1-based) or the item that fills a grid cell (@r,c[:rows,cols]).
QLayoutItem *itemAtPlace(QLayout *layout, const QString &place)
{
    // Places such as "page" or "-" are no layout positions and give null, as does a widget without
    // a layout.
    if (!layout || !place.startsWith(QLatin1Char('@')))
        return nullptr;
    // "@3,0:1,2" splits into 3, 0, 1 and 2: row 3, column 0, one row high and two columns wide.
    // "@2" gives a single number, the second item of a box layout, which is index 1.
    const QStringList cell = place.mid(1).split(QRegularExpression(QStringLiteral("[,:]")));
    // A single number makes sense for a box layout only; for a grid it gives null and the caller's
    // check fails.
    if (cell.size() == 1)
        return qobject_cast<QBoxLayout *>(layout) ? layout->itemAt(cell.first().toInt() - 1)
                                                  : nullptr;
    auto grid = qobject_cast<QGridLayout *>(layout);
    if (!grid)
        return nullptr;
    const int rowSpan = cell.size() > 2 ? cell.at(2).toInt() : 1;
    const int columnSpan = cell.size() > 3 ? cell.at(3).toInt() : 1;
    // Compares the whole span instead of calling itemAtPosition, which would also accept an item
    // that merely covers the cell as part of a larger span.
    for (int index = 0; index < grid->count(); ++index) {
        int row = -1, column = -1, rows = -1, columns = -1;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        if (row == cell.at(0).toInt() && column == cell.at(1).toInt() && rows == rowSpan
            && columns == columnSpan)
            return grid->itemAt(index);
    }
    return nullptr;
}

// Gives the factories below one common signature. The widget class must be constructible without
// arguments, and the result has no parent, so the pointer is its sole owner.
template<typename Widget>
std::unique_ptr<QWidget> makeWidget()
{
    return std::make_unique<Widget>();
}

// A fresh widget of a form class, to compare against what the class sets up by itself.
std::unique_ptr<QWidget> plainWidget(const QString &className)
{
    using Factory = std::unique_ptr<QWidget> (*)();
    // Needed for table rows without a "policy" setting. A class that is absent here, such as
    // QSlider, has to state its policy in the table, or checkWidget fails for want of a widget to
    // compare with.
    static const QHash<QString, Factory> factories{
        {QStringLiteral("QWidget"), &makeWidget<QWidget>},
        {QStringLiteral("QLabel"), &makeWidget<QLabel>},
        {QStringLiteral("QComboBox"), &makeWidget<QComboBox>},
        {QStringLiteral("QSpinBox"), &makeWidget<QSpinBox>},
        {QStringLiteral("QCheckBox"), &makeWidget<QCheckBox>},
        {QStringLiteral("QLineEdit"), &makeWidget<QLineEdit>},
        {QStringLiteral("QPushButton"), &makeWidget<QPushButton>},
        {QStringLiteral("QGroupBox"), &makeWidget<QGroupBox>},
        {QStringLiteral("QScrollArea"), &makeWidget<QScrollArea>},
        {QStringLiteral("QFrame"), &makeWidget<QFrame>},
        {QStringLiteral("QSplitter"), &makeWidget<QSplitter>},
        {QStringLiteral("QStackedWidget"), &makeWidget<QStackedWidget>},
        {QStringLiteral("QTableWidget"), &makeWidget<QTableWidget>},
        {QStringLiteral("WidgetBytePicker"), &makeWidget<WidgetBytePicker>},
        {QStringLiteral("CountingLineEdit"), &makeWidget<CountingLineEdit>},
        {QStringLiteral("AdTextEdit"), &makeWidget<AdTextEdit>},
        {QStringLiteral("WidgetBidirectionalFrame"), &makeWidget<WidgetBidirectionalFrame>},
        {QStringLiteral("WidgetIgnoredBytes"), &makeWidget<WidgetIgnoredBytes>},
        {QStringLiteral("ToolButtonMenu"), &makeWidget<ToolButtonMenu>},
        {QStringLiteral("PushButtonFlat"), &makeWidget<PushButtonFlat>},
    };
    // An unknown class name gives a null function pointer and therefore a null widget.
    const Factory factory = factories.value(className);
    return factory ? factory() : nullptr;
}

// The dynamic properties that style rules select by; Qt's own "_q_" ones left out.
QStringList styleProperties(const QObject *object)
{
    QStringList names;
    for (const QByteArray &name : object->dynamicPropertyNames()) {
        if (!name.startsWith("_q_"))
            names.append(QString::fromLatin1(name));
    }
    // Sorted because the expected names come out of a hash in no useful order; checkWidget sorts
    // its side the same way.
    names.sort();
    return names;
}

// The settings that make texts_data create a row for an object. A new kind of text has to be added
// here and also be checked in texts().
QStringList textKeys()
{
    return {QStringLiteral("text"), QStringLiteral("fixed"),  QStringLiteral("title"),
            QStringLiteral("tip"),  QStringLiteral("suffix"), QStringLiteral("items")};
}

} // namespace

// The table and both hosts are shared by the tests, which must only read them. A test that sets
// values, types or retranslates creates a local FormHost instead.
class TestWidgetMarkerEditForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, apart from these two and the "_data" functions.
    // This one runs before the others, so the data functions can already read the table.
    void initTestCase();
    void cleanupTestCase();

    void setupBuildsForm();
    void setupKeepsGivenObjectName();
    void skeletonTextsAreTranslated();
    void pages_data();
    void pages();
    void objects_data();
    void objects();
    void objectNamesAreUnique();
    void focusFollowsCreationOrder();
    void texts_data();
    void texts();
    void spinBoxInput_data();
    void spinBoxInput();
    void sliderSteps_data();
    void sliderSteps();
    void lineEditLimits_data();
    void lineEditLimits();
    void retranslationKeepsCurrentIndexes();
    void retranslationOfRefilledCombo();
    void insertButtonsStaySmall();

private:
    // These helpers are deliberately no slots, otherwise Qt Test would try to run them as tests. A
    // failed check inside one returns from that helper alone, so a caller that wants to stop must
    // ask currentTestFailed().
    void checkPlace(const FormObject &row, QObject *object);
    void checkLayout(const FormObject &row, QLayout *layout);
    void checkWidget(const FormObject &row, QWidget *widget);

    // Data rows carry indexes into this list, so it must not change after initTestCase.
    QVector<FormObject> m_table;
    std::unique_ptr<FormHost> m_host;
    // Built while MarkingTranslator was installed, so its translatable texts carry the "~" prefix.
    std::unique_ptr<FormHost> m_translatedHost;
    // Pointers to objects owned by m_host, grouped by name. A well-formed form has one object per
    // list. The second hash does the same for m_translatedHost.
    QHash<QString, QList<QObject *>> m_objects;
    QHash<QString, QList<QObject *>> m_translatedObjects;
};

void TestWidgetMarkerEditForm::initTestCase()
{
    // Registers the icons explicitly, as is needed when a resource is linked in through a static
    // library. It comes before the forms are built because setupUi refers to these icons.
    Q_INIT_RESOURCE(ui_icons);
    m_table = readObjectTable(objectTable);
    // A failure here ends the run before any other test. The message shows the path that was
    // tried.
    QVERIFY2(!m_table.isEmpty(), qPrintable(objectTable));

    m_host = std::make_unique<FormHost>();
    collectFormObjects(m_host.get(), m_objects);

    // A form built while a translation is in force shows it from the start.
    MarkingTranslator translator;
    // The translator is needed during setupUi only. The texts are stored in the widgets at that
    // point, and FormHost does not react to language changes, so they stay marked after the
    // translator is removed.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    m_translatedHost = std::make_unique<FormHost>();
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    collectFormObjects(m_translatedHost.get(), m_translatedObjects);
}

void TestWidgetMarkerEditForm::cleanupTestCase()
{
    // The hashes point into the hosts, so they are emptied before the hosts are destroyed.
    m_objects.clear();
    m_translatedObjects.clear();
    m_host.reset();
    m_translatedHost.reset();
}

// Covers the values that setupUi leaves behind and that the object table does not express, on a
// form nobody has touched yet.
void TestWidgetMarkerEditForm::setupBuildsForm()
{
    FormHost host;
    const Ui::WidgetMarkerEdit &ui = host.ui;

    // The host had no name, so setupUi gave it the form's. setupKeepsGivenObjectName covers the
    // opposite case.
    QCOMPARE(host.objectName(), QStringLiteral("WidgetMarkerEdit"));
    QCOMPARE(host.size(), QSize(979, 736));
    QCOMPARE(host.windowTitle(), QStringLiteral("Form"));

    QCOMPARE(ui.swdData->count(), 15);
    // The form opens on the last of its 15 pages, index 14.
    QCOMPARE(ui.swdData->currentIndex(), 14);
    QCOMPARE(ui.swdData->currentWidget(), ui.pageTraficLight);

    QCOMPARE(ui.twdDataList->columnCount(), 1);
    QCOMPARE(ui.twdDataList->rowCount(), 0);
    // A column without a header item returns null, so this has to hold before the text is read.
    QVERIFY(ui.twdDataList->horizontalHeaderItem(0));
    QCOMPARE(ui.twdDataList->horizontalHeaderItem(0)->text(), QStringLiteral("New Column"));
    QCOMPARE(ui.twdDataList->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(ui.twdDataList->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(ui.twdDataList->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(ui.twdDataList->textElideMode(), Qt::ElideMiddle);
    QVERIFY(!ui.twdDataList->showGrid());
    QCOMPARE(ui.twdDataList->frameShape(), QFrame::NoFrame);
    QCOMPARE(ui.twdDataList->lineWidth(), 0);
    // isHidden() reads the widget's own flag. The host is not shown in this test, so isVisible()
    // would be false for each widget and prove nothing.
    QVERIFY(ui.twdDataList->horizontalHeader()->isHidden());
    QVERIFY(ui.twdDataList->horizontalHeader()->stretchLastSection());
    QVERIFY(ui.twdDataList->verticalHeader()->isHidden());
    QCOMPARE(ui.twdDataList->verticalHeader()->minimumSectionSize(), 40);
    QCOMPARE(ui.twdDataList->verticalHeader()->defaultSectionSize(), 40);
    QVERIFY(!ui.twdDataList->verticalHeader()->stretchLastSection());

    QCOMPARE(ui.splitterLeft->orientation(), Qt::Horizontal);
    QCOMPARE(ui.splitterLeft->handleWidth(), 3);
    QVERIFY(!ui.splitterLeft->childrenCollapsible());
    QCOMPARE(ui.btnSend->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(ui.btnSend->iconSize(), QSize(24, 24));
    QVERIFY(!ui.btnSend->icon().isNull());
    QCOMPARE(ui.btnSend->text(), QStringLiteral("Send"));
    QVERIFY(ui.gbxMain->title().isEmpty());

    // Placeholders that the editor replaces before their page is shown.
    QCOMPARE(ui.cbxType->count(), 1);
    QCOMPARE(ui.cbxType->itemText(0), QStringLiteral("Dualbyte marker marker"));
    QCOMPARE(ui.cbxReactionTimeout->count(), 1);
    QCOMPARE(ui.cbxReactionTimeout->itemText(0), QStringLiteral("10.0 s"));

    // The traffic-light page starts at its first choices.
    QCOMPARE(ui.comboBox->currentText(), QStringLiteral("Byte marker"));
    QCOMPARE(ui.sbxPositionTL->value(), 1);
    QCOMPARE(ui.cbxReactionTypeTl->currentIndex(), 0);
    QCOMPARE(ui.cbxReactionTimeoutTl->currentIndex(), 0);

    // Only the stack hides anything: its pages other than the current one.
    QHash<QString, QList<QObject *>> found;
    // Walks this local host instead of using m_objects, so that the state checked belongs to the
    // form built above.
    collectFormObjects(&host, found);
    for (const QList<QObject *> &objects : qAsConst(found)) {
        for (QObject *object : objects) {
            auto widget = qobject_cast<QWidget *>(object);
            if (!widget)
                continue;
            QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
            // A stacked widget explicitly hides the pages that are not current, here 14 of them.
            // Widgets inside such a page are out of sight but not hidden themselves, so isHidden()
            // must still be false for them.
            const bool hiddenPage = widget->parentWidget() == ui.swdData
                                    && widget != ui.swdData->currentWidget();
            QVERIFY2(widget->isHidden() == hiddenPage, qPrintable(widget->objectName()));
        }
    }
}

// An editor that named itself before calling setupUi keeps that name, which matters to code or
// style rules that select by it. The page count shows that the form was built all the same.
void TestWidgetMarkerEditForm::setupKeepsGivenObjectName()
{
    QWidget editor;
    editor.setObjectName(QStringLiteral("editor"));
    Ui::WidgetMarkerEdit ui;
    ui.setupUi(&editor);
    QCOMPARE(editor.objectName(), QStringLiteral("editor"));
    QCOMPARE(ui.swdData->count(), 15);
}

void TestWidgetMarkerEditForm::skeletonTextsAreTranslated()
{
    // The form's own texts outside the table go through the translator too.
    QCOMPARE(m_translatedHost->windowTitle(), marked(QStringLiteral("Form")));
    QCOMPARE(m_translatedHost->ui.twdDataList->horizontalHeaderItem(0)->text(),
             marked(QStringLiteral("New Column")));
    // An empty title must not reach the translator: marking it would have produced "~".
    QVERIFY(m_translatedHost->ui.gbxMain->title().isEmpty());
}

void TestWidgetMarkerEditForm::pages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("scrollArea");

    // The order of this list is the expected page order, since the index is counted up from 0
    // along it. An empty second entry stands for a page that lays out its content without a scroll
    // area.
    const struct
    {
        const char *page;
        const char *scrollArea;
    } pages[] = {
        {"pageGeneral", "scrollArea"},
        {"pageByteGeneral", "scrollArea_3"},
        {"pageStartByte", ""},
        {"pageFont", "scrollArea_10"},
        {"pageUnits", "scrollArea_9"},
        {"pageGrossNet", "scrollArea_4"},
        {"pageResult", "scrollArea_5"},
        {"pageSeparator", "scrollArea_8"},
        {"pageRequired", "scrollArea_7"},
        {"pageFontUnit", "scrollArea_2"},
        {"pageZeroNoComm", ""},
        {"pageAdText", "scrollArea_11"},
        {"pageBidirect", "scrollArea_12"},
        {"pageCustom", "scrollArea_13"},
        {"pageTraficLight", "scrollArea_14"},
    };
    int index = 0;
    for (const auto &page : pages) {
        QTest::newRow(page.page) << index++ << QString::fromLatin1(page.page)
                                 << QString::fromLatin1(page.scrollArea);
    }
}

void TestWidgetMarkerEditForm::pages()
{
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, scrollArea);

    QWidget *widget = m_host->ui.swdData->widget(index);
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), page);
    QVERIFY(widget->layout());
    if (scrollArea.isEmpty()) {
        // Looks at direct children only, so a scroll area deeper inside one of the page's widgets
        // would not count.
        QVERIFY(!widget->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly));
        return;
    }
    // A scrolled page holds only its frameless, resizing scroll area.
    QCOMPARE(widget->layout()->count(), 1);
    // The cast gives null if the single item is another kind of widget, and the next check catches
    // that.
    auto area = qobject_cast<QScrollArea *>(widget->layout()->itemAt(0)->widget());
    QVERIFY(area);
    QCOMPARE(area->objectName(), scrollArea);
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QVERIFY(area->widgetResizable());
    QVERIFY(area->widget());
}

void TestWidgetMarkerEditForm::objects_data()
{
    QTest::addColumn<int>("row");
    // Passes the row's index instead of the row itself, which spares FormObject a registration as
    // a meta type.
    for (int row = 0; row < m_table.size(); ++row)
        QTest::newRow(qPrintable(m_table.at(row).name)) << row;
}

void TestWidgetMarkerEditForm::objects()
{
    QFETCH(int, row);
    const FormObject &expected = m_table.at(row);

    const QList<QObject *> named = m_objects.value(expected.name);
    // Fails both for an object the form lacks (size 0) and for a name used more than once (size 2
    // or more).
    QCOMPARE(named.size(), 1);
    QObject *object = named.first();
    // Compares the exact class, so a derived or base class in its place fails as well.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), expected.className);

    checkPlace(expected, object);
    // A failure in checkPlace has only returned from checkPlace. Without this the remaining checks
    // would go on with a misplaced object.
    if (QTest::currentTestFailed())
        return;
    // An object that is neither a layout nor a widget arrives in checkWidget as null and fails
    // there at once.
    if (auto layout = qobject_cast<QLayout *>(object))
        checkLayout(expected, layout);
    else
        checkWidget(expected, qobject_cast<QWidget *>(object));
}

void TestWidgetMarkerEditForm::checkPlace(const FormObject &row, QObject *object)
{
    const QList<QObject *> parents = m_objects.value(row.parent);
    // The walk starts with the form's children, so the form itself is not in m_objects and its
    // name is mapped to the host here. Another name that is missing or ambiguous gives null and
    // fails the next check.
    QWidget *parent =
        parents.size() == 1
            ? qobject_cast<QWidget *>(parents.first())
            : (row.parent == QLatin1String("WidgetMarkerEdit") ? m_host.get() : nullptr);
    QVERIFY2(parent, qPrintable(row.parent));

    // Checked in both directions: the layout belongs to the widget, and the widget uses it as its
    // layout.
    if (row.place == QLatin1String("-")) {
        QCOMPARE(object->parent(), parent);
        QCOMPARE(parent->layout(), object);
        return;
    }
    auto widget = qobject_cast<QWidget *>(object);
    QVERIFY(widget);
    if (row.place == QLatin1String("page")) {
        // Tests membership only; the order of the pages is the business of pages().
        auto stack = qobject_cast<QStackedWidget *>(parent);
        QVERIFY(stack && stack->indexOf(widget) >= 0);
    } else if (row.place == QLatin1String("content")) {
        auto area = qobject_cast<QScrollArea *>(parent);
        QVERIFY(area && area->widget() == widget);
    } else if (row.place == QLatin1String("pane")) {
        // Asks the splitter itself whether it manages the widget as a pane, whatever its position.
        auto splitter = qobject_cast<QSplitter *>(parent);
        QVERIFY(splitter && splitter->indexOf(widget) >= 0);
    } else {
        // The remaining places are layout positions. The parent alone would not tell whether the
        // widget sits in the right cell, so the item found there must hold this very widget.
        QCOMPARE(widget->parentWidget(), parent);
        QLayoutItem *item = itemAtPlace(parent->layout(), row.place);
        QVERIFY2(item, qPrintable(row.place));
        QCOMPARE(item->widget(), widget);
    }
}

void TestWidgetMarkerEditForm::checkLayout(const FormObject &row, QLayout *layout)
{
    // The count includes spacers and not just widgets. A row without a "count" setting expects an
    // empty layout.
    QCOMPARE(layout->count(), row.number(QStringLiteral("count")));
    if (row.has(QStringLiteral("spacing"))) {
        // "6/4" means 6 horizontally and 4 vertically. With a single "6" the first and last parts
        // are the same, so a grid is expected to use 6 both ways. A box layout has one spacing and
        // accepts the single form only.
        const QStringList spacing = row.value(QStringLiteral("spacing")).split(QLatin1Char('/'));
        if (auto grid = qobject_cast<QGridLayout *>(layout)) {
            QCOMPARE(grid->horizontalSpacing(), spacing.first().toInt());
            QCOMPARE(grid->verticalSpacing(), spacing.last().toInt());
        } else {
            QCOMPARE(spacing.size(), 1);
            QCOMPARE(layout->spacing(), spacing.first().toInt());
        }
    }
    for (const QString &spacer : row.settings.values(QStringLiteral("spacer"))) {
        // The format is place:WxH:horizontal/vertical policy. A place may contain a colon itself,
        // so the parts are taken from the end: "@3,0:1,2:20x40:Minimum/Expanding" leaves "@3,0"
        // and "1,2", which are joined again into "@3,0:1,2".
        QStringList parts = spacer.split(QLatin1Char(':'));
        QVERIFY(parts.size() >= 3);
        const QStringList policy = parts.takeLast().split(QLatin1Char('/'));
        const QStringList size = parts.takeLast().split(QLatin1Char('x'));
        QLayoutItem *item = itemAtPlace(layout, parts.join(QLatin1Char(':')));
        // An item at that place is not enough, because a widget could stand there; spacerItem() is
        // null for one.
        QVERIFY2(item && item->spacerItem(), qPrintable(spacer));
        QCOMPARE(item->sizeHint(), QSize(size.first().toInt(), size.last().toInt()));
        QCOMPARE(item->spacerItem()->sizePolicy().horizontalPolicy(), policyNamed(policy.first()));
        QCOMPARE(item->spacerItem()->sizePolicy().verticalPolicy(), policyNamed(policy.last()));
    }
    if (row.has(QStringLiteral("margins"))) {
        // In the order left, top, right, bottom.
        const QStringList m = row.value(QStringLiteral("margins")).split(QLatin1Char(','));
        QCOMPARE(m.size(), 4);
        QCOMPARE(layout->contentsMargins(),
                 QMargins(m.at(0).toInt(), m.at(1).toInt(), m.at(2).toInt(), m.at(3).toInt()));
    }
    if (row.has(QStringLiteral("spacing")) || row.has(QStringLiteral("margins")))
        return;
    // Neither given: the form sets none and the style's spacing applies. uic then gives a
    // plain widget that stands in another widget's layout zero margins (Designer's layout
    // widget); pages, scroll-area contents and group boxes keep the style's margins.
    QWidget window;
    // The probe is a child of a window because a style may give layouts of top-level widgets
    // different margins than those of embedded ones.
    auto probe = new QWidget(&window);
    auto grid = qobject_cast<QGridLayout *>(layout);
    // The box layout copies the direction of the real one, since the style's default spacing can
    // differ between horizontal and vertical.
    QLayout *fresh = grid ? static_cast<QLayout *>(new QGridLayout(probe))
                          : new QBoxLayout(qobject_cast<QBoxLayout *>(layout)->direction(), probe);
    // Finds the row of the widget this layout belongs to. The form itself has no row, so the
    // search ends at cend() and the style's margins are expected.
    const auto owner = std::find_if(m_table.cbegin(), m_table.cend(),
                                    [&](const FormObject &o) { return o.name == row.parent; });
    // Only a plain QWidget whose place starts with "@" qualifies; "page", "content" and "pane"
    // name places outside a layout.
    const bool layoutWidget = owner != m_table.cend()
                              && owner->className == QLatin1String("QWidget")
                              && owner->place.startsWith(QLatin1Char('@'));
    QCOMPARE(layout->contentsMargins(), layoutWidget ? QMargins() : fresh->contentsMargins());
    // The two spacings of a grid are compared one by one because spacing() returns -1 when they
    // differ.
    if (grid) {
        auto freshGrid = qobject_cast<QGridLayout *>(fresh);
        QCOMPARE(grid->horizontalSpacing(), freshGrid->horizontalSpacing());
        QCOMPARE(grid->verticalSpacing(), freshGrid->verticalSpacing());
    } else {
        QCOMPARE(layout->spacing(), fresh->spacing());
    }
}

void TestWidgetMarkerEditForm::checkWidget(const FormObject &row, QWidget *widget)
{
    QVERIFY(widget);
    if (row.has(QStringLiteral("policy"))) {
        // "Expanding/Fixed/1/0" stands for the horizontal and vertical policy followed by the
        // horizontal and vertical stretch.
        const QStringList policy = row.value(QStringLiteral("policy")).split(QLatin1Char('/'));
        QCOMPARE(policy.size(), 4);
        const QSizePolicy actual = widget->sizePolicy();
        QCOMPARE(actual.horizontalPolicy(), policyNamed(policy.at(0)));
        QCOMPARE(actual.verticalPolicy(), policyNamed(policy.at(1)));
        QCOMPARE(actual.horizontalStretch(), policy.at(2).toInt());
        QCOMPARE(actual.verticalStretch(), policy.at(3).toInt());
    } else {
        // None given: the class's own, as a fresh widget has it (a line's shape brings one).
        const std::unique_ptr<QWidget> plain = plainWidget(row.className);
        QVERIFY2(plain, qPrintable(row.className));
        auto frame = qobject_cast<QFrame *>(plain.get());
        // Setting a line shape replaces the frame's default size policy, so the fresh frame must
        // get the same shape before the two are compared.
        if (frame && row.has(QStringLiteral("shape")))
            frame->setFrameShape(qobject_cast<QFrame *>(widget)->frameShape());
        QCOMPARE(widget->sizePolicy(), plain->sizePolicy());
    }
    // Custom widgets may size themselves; the form only adds the minimums it names.
    if (row.has(QStringLiteral("minw")))
        QCOMPARE(widget->minimumWidth(), row.number(QStringLiteral("minw")));
    if (row.has(QStringLiteral("minh")))
        QCOMPARE(widget->minimumHeight(), row.number(QStringLiteral("minh")));
    if (row.has(QStringLiteral("max"))) {
        const QStringList size = row.value(QStringLiteral("max")).split(QLatin1Char('x'));
        QCOMPARE(widget->maximumSize(), QSize(size.first().toInt(), size.last().toInt()));
    }
    // The lists must match completely, so a property that the form sets but the table omits fails
    // just like a missing one. Each expected property has to hold the boolean true.
    QStringList properties = row.settings.values(QStringLiteral("prop"));
    properties.sort();
    QCOMPARE(styleProperties(widget), properties);
    for (const QString &property : qAsConst(properties))
        QCOMPARE(widget->property(property.toLatin1().constData()), QVariant(true));

    // Ranges, with Qt's defaults where the form sets none.
    if (qobject_cast<QSpinBox *>(widget) || qobject_cast<QSlider *>(widget)) {
        // Spin boxes and sliders must state a range such as "10..100". Without one the split gives
        // a single part and the size check fails. Reading by property name serves both classes,
        // which share no base class for these values.
        const QStringList range = row.value(QStringLiteral("range")).split(QStringLiteral(".."));
        QCOMPARE(range.size(), 2);
        QCOMPARE(widget->property("minimum").toInt(), range.first().toInt());
        QCOMPARE(widget->property("maximum").toInt(), range.last().toInt());
        // Without a "value" setting the widget is expected at its minimum, where Qt's initial 0
        // ends up once a range starting above 0 is set. A range that begins below 0 therefore
        // needs an explicit value.
        const int value = row.has(QStringLiteral("value")) ? row.number(QStringLiteral("value"))
                                                           : range.first().toInt();
        QCOMPARE(widget->property("value").toInt(), value);
        const int step = row.has(QStringLiteral("step")) ? row.number(QStringLiteral("step")) : 1;
        QCOMPARE(widget->property("singleStep").toInt(), step);
    }
    if (auto slider = qobject_cast<QSlider *>(widget)) {
        const int pageStep =
            row.has(QStringLiteral("pagestep")) ? row.number(QStringLiteral("pagestep")) : 10;
        QCOMPARE(slider->pageStep(), pageStep);
        QCOMPARE(slider->orientation(), Qt::Horizontal);
    }
    if (auto combo = qobject_cast<QComboBox *>(widget)) {
        QVERIFY(row.has(QStringLiteral("items")));
        // Items are separated by "|", so "a|b|c" expects three. Their texts are compared in
        // texts().
        QCOMPARE(combo->count(), row.value(QStringLiteral("items")).split(QLatin1Char('|')).size());
        QCOMPARE(combo->currentIndex(), 0);
    }
    if (row.has(QStringLiteral("maxlen"))) {
        const int length = row.number(QStringLiteral("maxlen"));
        // The counting line edit is handled separately because it wraps a line edit instead of
        // being one. A row with "maxlen" must belong to one of these two classes.
        if (auto counting = qobject_cast<CountingLineEdit *>(widget))
            QCOMPARE(counting->maxLength(), length);
        else
            QCOMPARE(qobject_cast<QLineEdit *>(widget)->maxLength(), length);
    }
    if (auto label = qobject_cast<QLabel *>(widget)) {
        // Labels face their fields; column headers are centred; the empty fixed ones
        // only hold a grid row and keep Qt's alignment.
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
        if (row.has(QStringLiteral("centred")))
            alignment = Qt::AlignCenter;
        else if (row.has(QStringLiteral("fixed")) && row.value(QStringLiteral("fixed")).isEmpty())
            alignment = QLabel().alignment();
        QCOMPARE(label->alignment(), alignment);
    }
    if (row.has(QStringLiteral("icon"))) {
        const QString icon = row.value(QStringLiteral("icon"));
        // An icon made from a file name is not null even if the file does not exist, so the file
        // is checked on its own.
        QVERIFY2(QFile::exists(icon), qPrintable(icon));
        QVERIFY(!qobject_cast<QAbstractButton *>(widget)->icon().isNull());
    }
    if (auto area = qobject_cast<QScrollArea *>(widget)) {
        QCOMPARE(area->frameShape(), QFrame::NoFrame);
        QVERIFY(area->widgetResizable());
    }
    // Frame looks that a class does not bring along (the form's line, the plain strip).
    if (row.has(QStringLiteral("shape"))) {
        const QMetaEnum shapes = QMetaEnum::fromType<QFrame::Shape>();
        // Compares the enum names as text, so a failure shows the name of the shape instead of a
        // number.
        QCOMPARE(shapes.valueToKey(qobject_cast<QFrame *>(widget)->frameShape()),
                 qPrintable(row.value(QStringLiteral("shape"))));
    }
    if (row.has(QStringLiteral("shadow"))) {
        const QMetaEnum shadows = QMetaEnum::fromType<QFrame::Shadow>();
        QCOMPARE(shadows.valueToKey(qobject_cast<QFrame *>(widget)->frameShadow()),
                 qPrintable(row.value(QStringLiteral("shadow"))));
    }
}

void TestWidgetMarkerEditForm::objectNamesAreUnique()
{
    int count = 0;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        QVERIFY2(it.value().size() == 1, qPrintable(it.key()));
        ++count;
    }
    // Every layout and widget of the form, the form itself not counted.
    QCOMPARE(count, 878);
    // objects() looks up each row in the form. With equal sizes, and no name repeated in the
    // table, no object of the form can be without a row.
    QCOMPARE(m_table.size(), count);
}

void TestWidgetMarkerEditForm::focusFollowsCreationOrder()
{
    // The form sets no tab order, so the focus chain is the order in which setupUi
    // created the widgets; the table lists them in that order.
    QSet<QObject *> formWidgets;
    // Layouts are left out because they do not take part in the focus chain.
    for (const QList<QObject *> &objects : qAsConst(m_objects)) {
        if (objects.first()->isWidgetType())
            formWidgets.insert(objects.first());
    }
    QStringList chain;
    // The chain is circular, so the walk ends when it is back at the host. It also passes through
    // the inner parts of composite widgets, which the set filters out.
    for (QWidget *w = m_host->nextInFocusChain(); w != m_host.get(); w = w->nextInFocusChain()) {
        if (formWidgets.contains(w))
            chain.append(w->objectName());
    }
    QStringList created;
    for (const FormObject &row : qAsConst(m_table)) {
        // Layout rows are recognised by the end of their class name, as the table holds no other
        // mark for them.
        if (!row.className.endsWith(QLatin1String("Layout")))
            created.append(row.name);
    }
    // Must come before the loop, which indexes both lists with the same position.
    QCOMPARE(chain.size(), created.size());
    // The message shows the name found, then the name expected, at the first position that
    // differs.
    for (int i = 0; i < created.size(); ++i)
        QVERIFY2(chain.at(i) == created.at(i), qPrintable(chain.at(i) + " / " + created.at(i)));
}

void TestWidgetMarkerEditForm::texts_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row < m_table.size(); ++row) {
        const FormObject &object = m_table.at(row);
        for (const QString &key : textKeys()) {
            if (object.has(key)) {
                QTest::newRow(qPrintable(object.name)) << row;
                // One row per object is enough, since texts() checks each text setting the object
                // has.
                break;
            }
        }
    }
}

void TestWidgetMarkerEditForm::texts()
{
    QFETCH(int, row);
    const FormObject &expected = m_table.at(row);
    // value(0) gives null for an empty list, where first() would not be allowed, so a missing
    // object is reported by the checks below.
    QObject *plain = m_objects.value(expected.name).value(0);
    QObject *translated = m_translatedObjects.value(expected.name).value(0);
    QVERIFY(plain);
    QVERIFY(translated);

    // A translated text follows the translator; a fixed one never does; "" stays empty.
    const auto check = [&](const char *property, const QString &source, bool fixed) {
        QCOMPARE(plain->property(property).toString(), source);
        const QString shown = fixed || source.isEmpty() ? source : marked(source);
        QCOMPARE(translated->property(property).toString(), shown);
    };
    if (expected.has(QStringLiteral("text")))
        check("text", expected.value(QStringLiteral("text")), false);
    // Uses the same property as "text"; the two settings differ in whether the translator is
    // expected to change it.
    if (expected.has(QStringLiteral("fixed")))
        check("text", expected.value(QStringLiteral("fixed")), true);
    if (expected.has(QStringLiteral("title")))
        check("title", expected.value(QStringLiteral("title")), false);
    if (expected.has(QStringLiteral("tip")))
        check("toolTip", expected.value(QStringLiteral("tip")), false);
    if (expected.has(QStringLiteral("suffix")))
        check("suffix", expected.value(QStringLiteral("suffix")), false);
    if (expected.has(QStringLiteral("items"))) {
        const QStringList items = expected.value(QStringLiteral("items")).split(QLatin1Char('|'));
        auto plainCombo = qobject_cast<QComboBox *>(plain);
        auto translatedCombo = qobject_cast<QComboBox *>(translated);
        QVERIFY(plainCombo);
        QVERIFY(translatedCombo);
        QCOMPARE(plainCombo->count(), items.size());
        QCOMPARE(translatedCombo->count(), items.size());
        // Items are compared one by one, so a single item that bypasses the translator is found.
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(plainCombo->itemText(i), items.at(i));
            QCOMPARE(translatedCombo->itemText(i), marked(items.at(i)));
        }
    }
}

void TestWidgetMarkerEditForm::spinBoxInput_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // With 0 steps the row tests nothing but the clamping in setValue: 1 becomes 2, the lower
    // limit.
    QTest::newRow("bit length below 2 is clamped")
        << "sbxResultSeparatorBitLength" << 1 << 0 << 2 << "2";
    QTest::newRow("bit length above 3 is clamped")
        << "sbxResultSeparatorBitLength" << 4 << 0 << 3 << "3";
    QTest::newRow("lowest bit position above 6 is clamped")
        << "sbxResultSeparatorBitPosition" << 7 << 0 << 6 << "6";
    QTest::newRow("gross/net bit location above 7 is clamped")
        << "sbxBitPositionGrossNet" << 8 << 0 << 7 << "7";
    QTest::newRow("frame length above 50 is clamped")
        << "sbxProtocolLength" << 51 << 0 << 50 << "50";
    QTest::newRow("LAN port above 9999 is clamped") << "sbxLanPort" << 10000 << 0 << 9999 << "9999";
    QTest::newRow("LAN port steps from its start value")
        << "sbxLanPort" << 2102 << 1 << 2103 << "2103";
    // The step is 10, so 10 becomes 20, and the text includes the suffix.
    QTest::newRow("brightness steps by ten with its suffix")
        << "sbxBrightnessManual" << 10 << 1 << 20 << "20%";
    // 100 + 10 would be 110 and 10 - 10 would be 0. Both are held at the limit, which also shows
    // that the box does not wrap around.
    QTest::newRow("brightness never passes 100")
        << "sbxBrightnessManual" << 100 << 1 << 100 << "100%";
    QTest::newRow("brightness never drops below 10")
        << "sbxBrightnessManual" << 10 << -1 << 10 << "10%";
}

void TestWidgetMarkerEditForm::spinBoxInput()
{
    QFETCH(QString, object);
    QFETCH(int, input);
    QFETCH(int, steps);
    QFETCH(int, value);
    QFETCH(QString, text);

    // A new form per row, so that no value carries over from an earlier one.
    FormHost host;
    auto spin = host.findChild<QSpinBox *>(object);
    QVERIFY(spin);
    spin->setValue(input);
    spin->stepBy(steps);
    QCOMPARE(spin->value(), value);
    // text() includes the suffix, in contrast to cleanText().
    QCOMPARE(spin->text(), text);
}

void TestWidgetMarkerEditForm::sliderSteps_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("value");

    // The sliders start at 1, which explains the results: 1 + 5 = 6 for a page step and 1 + 1 = 2
    // for a single step. Moves beyond an end stop at 1 or 10.
    QTest::newRow("font speed moves by 5 on a page step")
        << "sliFontSpeed" << int(QAbstractSlider::SliderPageStepAdd) << 6;
    QTest::newRow("ad speed moves by 5 on a page step")
        << "sliAdSpeed" << int(QAbstractSlider::SliderPageStepAdd) << 6;
    QTest::newRow("brightness slider moves by 1")
        << "sliBrightnessManual" << int(QAbstractSlider::SliderSingleStepAdd) << 2;
    QTest::newRow("brightness slider page step stops at 10")
        << "sliBrightnessManual" << int(QAbstractSlider::SliderPageStepAdd) << 10;
    QTest::newRow("font speed stops at 1")
        << "sliFontSpeed" << int(QAbstractSlider::SliderSingleStepSub) << 1;
}

void TestWidgetMarkerEditForm::sliderSteps()
{
    QFETCH(QString, object);
    QFETCH(int, action);
    QFETCH(int, value);

    FormHost host;
    auto slider = host.findChild<QSlider *>(object);
    QVERIFY(slider);
    // The action travels through the data table as an int and is turned back into the enum here.
    // Triggering it moves the slider as the keyboard would.
    slider->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(slider->value(), value);
}

void TestWidgetMarkerEditForm::lineEditLimits_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("limit");

    QTest::newRow("profile name keeps 100 characters") << "ledName" << 100;
    QTest::newRow("advertising text keeps 100 characters") << "ledAdText" << 100;
    QTest::newRow("status message keeps 8 characters") << "ledGeneralCustomText" << 8;
    QTest::newRow("reaction message keeps 8 characters") << "ledReactionText" << 8;
    QTest::newRow("underload message keeps 8 characters") << "ledCustomTextMinWeight" << 8;
    QTest::newRow("not-ready message keeps 8 characters") << "ledCustomTextNotReady" << 8;
}

void TestWidgetMarkerEditForm::lineEditLimits()
{
    QFETCH(QString, object);
    QFETCH(int, limit);

    FormHost host;
    QWidget *widget = host.findChild<QWidget *>(object);
    QVERIFY(widget);
    // The counting line edit types into its own inner line edit.
    auto edit = qobject_cast<QLineEdit *>(widget);
    if (!edit)
        edit = widget->findChild<QLineEdit *>();
    QVERIFY(edit);
    // Types five characters more than allowed: for a limit of 8, 13 are sent and the first 8 must
    // remain.
    QTest::keyClicks(edit, QString(limit + 5, QLatin1Char('a')));
    QCOMPARE(edit->text(), QString(limit, QLatin1Char('a')));
}

void TestWidgetMarkerEditForm::retranslationKeepsCurrentIndexes()
{
    FormHost host;
    Ui::WidgetMarkerEdit &ui = host.ui;
    QHash<QString, QList<QObject *>> found;
    collectFormObjects(&host, found);
    QHash<QComboBox *, int> chosen;
    for (const QList<QObject *> &objects : qAsConst(found)) {
        if (auto combo = qobject_cast<QComboBox *>(objects.first())) {
            // The last index is chosen because a retranslation that rebuilt the items would fall
            // back to another one, and at index 0 that could go unnoticed. A combo box with a
            // single item stays at 0.
            combo->setCurrentIndex(combo->count() - 1);
            chosen.insert(combo, combo->currentIndex());
        }
    }
    // Makes sure that the walk reached the combo boxes, so the loop below does not pass for lack
    // of entries.
    QCOMPARE(chosen.size(), 33);
    // Any page other than the initial one, index 14, would do.
    ui.swdData->setCurrentIndex(6);

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // FormHost does not handle language change events, so installing the translator changes
    // nothing until this call.
    ui.retranslateUi(&host);
    QVERIFY(QCoreApplication::removeTranslator(&translator));

    QCOMPARE(ui.swdData->currentIndex(), 6);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        QVERIFY2(it.key()->currentIndex() == it.value(), qPrintable(it.key()->objectName()));
    // These are the last items, selected above, now with translated text.
    QCOMPARE(ui.cbxSerialSpeed->currentText(), marked(QStringLiteral("230400")));
    QCOMPARE(ui.cbxBidirQueryFreq->currentText(), marked(QStringLiteral("10 Hz")));
    // The two labels show both kinds of text: the first is fixed and ignores the translator, the
    // third follows it.
    QCOMPARE(ui.lblBitfield1->text(), QStringLiteral("0 0 0"));
    QCOMPARE(ui.lblBitfield3->text(), marked(QStringLiteral("0 1 0")));

    // Back to the source language: the same indexes, the English texts.
    ui.retranslateUi(&host);
    QCOMPARE(ui.swdData->currentIndex(), 6);
    QCOMPARE(ui.cbxSerialSpeed->currentIndex(), 13);
    QCOMPARE(ui.cbxSerialSpeed->currentText(), QStringLiteral("230400"));
    QCOMPARE(host.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(ui.twdDataList->horizontalHeaderItem(0)->text(), QStringLiteral("New Column"));
}

// retranslateUi writes item texts by index and overwrites whatever stands there. Code that fills
// this combo box itself therefore has to fill it again after a retranslation.
void TestWidgetMarkerEditForm::retranslationOfRefilledCombo()
{
    FormHost host;
    QComboBox *combo = host.ui.cbxBitField1;
    // Leaves two items, fewer than the form provides, so retranslateUi also addresses indexes that
    // no longer exist.
    combo->clear();
    combo->addItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->setCurrentIndex(1);

    host.ui.retranslateUi(&host);

    // The indices that exist get the form's texts back; the missing ones stay missing.
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("XXXXX00"));
    QCOMPARE(combo->itemText(1), QStringLiteral("XXXXX0"));
    QCOMPARE(combo->currentIndex(), 1);
}

void TestWidgetMarkerEditForm::insertButtonsStaySmall()
{
    FormHost host;
    // The page has to be current before the window is shown, because a hidden page is not laid out
    // and its buttons would not have their real sizes.
    host.ui.swdData->setCurrentWidget(host.ui.pageAdText);
    host.show();
    // Sizes are final only once the window is exposed, so the test needs a platform plugin that
    // exposes windows.
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // Direct children only, so that buttons inside composite widgets are not counted.
    const QList<QAbstractButton *> buttons =
        host.ui.widget_147->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(buttons.size(), 8);
    for (QAbstractButton *button : buttons) {
        // An upper limit instead of an exact size, since the style may make the buttons smaller.
        QVERIFY2(button->width() <= 20 && button->height() <= 20, qPrintable(button->objectName()));
        QVERIFY(button->text().isEmpty());
        QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
    }
}

// Creates the application object before the test object, as widgets need. The class is declared in
// a source file, so the moc output has to be included after it.
QTEST_MAIN(TestWidgetMarkerEditForm)
#include "tst_widgetmarkereditform.moc"
