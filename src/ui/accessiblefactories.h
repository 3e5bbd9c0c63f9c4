#pragma once

// Installs the program's screen-reader interfaces once: overlays as dialogs, the frame
// view's parts, the byte grid and its popup, and containers that list only what can be on the screen.
void InstallAccessibleFactories();
