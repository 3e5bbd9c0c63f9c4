#pragma once

class QWidget;

// Tells a screen reader that the keyboard is on child `child` of a widget drawn by hand (a cell
// of the byte grid, a part of the frame view), which has the focus.
void AnnounceFocusedChild(QWidget *widget, int child);
