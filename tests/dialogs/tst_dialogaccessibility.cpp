#include <functional>

#include <QComboBox>
#include <QTest>

#include "dialogs/dialogabout.h"
#include "dialogs/dialogdevicepick.h"
#include "dialogs/dialogdisplaysettings.h"
#include "dialogs/dialogpreferences.h"
#include "dialogs/dialogquestion.h"
#include "dialogs/dialogsendprotocol.h"
#include "support/accessiblenames.h"
#include "support/screenreader.h"
#include "support/teststore.h"
#include "ui/overlaycomponent.h"

#include "dialoghost.h"

namespace {

using DialogTest::OneOfEach;
using Make = std::function<WidgetOverlayContent *()>;

// The interface type of a send dialog, as the user picks it.
WidgetOverlayContent *SendDialog(int interfaceType)
{
    auto *dialog = new DialogSendProtocol(nullptr, OneOfEach());
    dialog->findChild<QComboBox *>(QStringLiteral("cbxInterfaceType"))
        ->setCurrentIndex(interfaceType);
    return dialog;
}

} // namespace

Q_DECLARE_METATYPE(Make)

// Every dialog as a screen reader reads it.
class TestDialogAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readAsShown_data();
    void readAsShown();
};

void TestDialogAccessibility::initTestCase()
{
    Q_INIT_RESOURCE(ui_theme);
    Q_INIT_RESOURCE(ui_icons);
}

void TestDialogAccessibility::readAsShown_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("send over the network") << Make([] { return SendDialog(0); });
    QTest::newRow("send over a serial port") << Make([] { return SendDialog(1); });
    QTest::newRow("display settings") << Make([] {
        auto *dialog = new DialogDisplaySettings;
        dialog->SetConnectionListers(OneOfEach());
        return dialog;
    });
    QTest::newRow("preferences") << Make([] { return new DialogPreferences(TestStore()); });
    QTest::newRow("device type") << Make([] { return new DialogDevicePick; });
    QTest::newRow("question") << Make([] {
        return new DialogQuestion(nullptr, QStringLiteral("Save changes?"), QStringLiteral("Save"),
                                  0, QStringLiteral("Discard"));
    });
    QTest::newRow("about") << Make([] { return new DialogAbout; });
}

void TestDialogAccessibility::readAsShown()
{
    QFETCH(Make, make);
    DialogHost host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    WidgetOverlayContent *dialog = make();
    QVERIFY(OverlayComponent::Show(&host, dialog, true, QStringLiteral("Dialog")));
    QTRY_VERIFY(host.Overlay()->IsOpen());

    const QStringList names = AccessibleNames::NameFaults(dialog);
    QVERIFY2(names.isEmpty(), qPrintable(names.join(QLatin1String("\n"))));
    const QStringList ghosts = AccessibleNames::GhostFaults(&host);
    QVERIFY2(ghosts.isEmpty(), qPrintable(ghosts.join(QLatin1String("\n"))));
    // A combo box is read by its value and, through its relation, the label beside it.
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (combo->isVisible())
            QCOMPARE(ScreenReader::LabelledBy(combo).value(0),
                     AccessibleNames::LabelBeside(combo, dialog));
    }
    dialog->Negative();
}

QTEST_MAIN(TestDialogAccessibility)
#include "tst_dialogaccessibility.moc"
