#include "accessiblefactories.h"

#include <QAccessible>

#include "ui/accessiblebytegrid.h"
#include "ui/accessiblecontainer.h"
#include "ui/accessibleoverlay.h"
#include "ui/accessibleprotocolframe.h"

void InstallAccessibleFactories()
{
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleContainer::Create);
        QAccessible::installFactory(&AccessibleOverlay::Create);
        QAccessible::installFactory(&AccessibleProtocolFrame::Create);
        QAccessible::installFactory(&AccessibleByteGrid::Create);
        return true;
    }();
    Q_UNUSED(installed)
}
