#pragma once

#include "ui/menupopup.h"

// A popup of whole widgets (the byte grid, a column's warnings) instead of menu entries: a
// screen reader reads it as a dialog holding those widgets.
class PopupPanel : public MenuPopup
{
    Q_OBJECT

public:
    explicit PopupPanel(QWidget *parent = nullptr);
};
