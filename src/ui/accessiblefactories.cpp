#include "accessiblefactories.h"

#include <QAccessible>

#include "ui/accessiblebytegrid.h"
#include "ui/accessiblechoicebutton.h"
#include "ui/accessiblecombobox.h"
#include "ui/accessiblecontainer.h"
#include "ui/accessiblemessage.h"
#include "ui/accessibleoverlay.h"
#include "ui/accessibleprotocolframe.h"
#include "ui/accessibletoast.h"

void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleContainer::Create);
        QAccessible::installFactory(&AccessibleOverlay::Create);
        QAccessible::installFactory(&AccessibleProtocolFrame::Create);
        QAccessible::installFactory(&AccessibleByteGrid::Create);
        QAccessible::installFactory(&AccessibleComboBox::Create);
        QAccessible::installFactory(&AccessibleToast::Create);
        QAccessible::installFactory(&AccessibleMessage::Create);
        QAccessible::installFactory(&AccessibleChoiceButton::Create);
        return true;
    }();
    Q_UNUSED(installed)
}

void RenewAccessible(QObject *object)
{
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(object))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}
