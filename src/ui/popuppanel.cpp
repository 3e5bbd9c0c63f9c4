#include "popuppanel.h"

#include "ui/accessiblefactories.h"

PopupPanel::PopupPanel(QWidget *parent)
    : MenuPopup(parent)
{
    InstallAccessibleFactories();
}
