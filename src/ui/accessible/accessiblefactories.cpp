#include "accessiblefactories.h"

#include <QAccessible>
#include <QWidget>

#include "ui/accessible/accessiblebytegrid.h"
#include "ui/accessible/accessiblechoicebutton.h"
#include "ui/accessible/accessiblecombobox.h"
#include "ui/accessible/accessiblecontainer.h"
#include "ui/accessible/accessiblelineedit.h"
#include "ui/accessible/accessiblemainwindow.h"
#include "ui/accessible/accessiblemessage.h"
#include "ui/accessible/accessibleoverlay.h"
#include "ui/accessible/accessibleprotocolframe.h"
#include "ui/accessible/accessibletoast.h"

void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleContainer::Create);
        QAccessible::installFactory(&AccessibleOverlay::Create);
        QAccessible::installFactory(&AccessibleProtocolFrame::Create);
        QAccessible::installFactory(&AccessibleByteGrid::Create);
        QAccessible::installFactory(&AccessibleComboBox::Create);
        QAccessible::installFactory(&AccessibleLineEdit::Create);
        QAccessible::installFactory(&AccessibleMainWindow::Create);
        QAccessible::installFactory(&AccessibleToast::Create);
        QAccessible::installFactory(&AccessibleMessage::Create);
        QAccessible::installFactory(&AccessibleChoiceButton::Create);
        return true;
    }();
    Q_UNUSED(installed)
}

bool IsSpinBoxEdit(const QObject *object)
{
    return object->objectName() == QLatin1String("qt_spinbox_lineedit");
}

void RenewAccessible(QObject *object)
{
    QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object);
    if (!made)
        return;
    // Qt gives the next interface the id just freed when that was the last one it gave: a
    // reader would take the new interface for the old. One made in between takes another.
    QWidget between;
    QAccessible::queryAccessibleInterface(&between);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
