#include "popuppanel.h"

#include "ui/accessible/accessiblefactories.h"

PopupPanel::PopupPanel(QWidget *parent)
    : MenuPopup(parent)
{
    InstallAccessibleFactories();
}
