#pragma once

class OverlayComponent;

// Implemented by the main window: the outermost overlay host, where the search
// for a host ends. Keeps the overlay code free of the application's window class.
class OverlayHostWindow
{
public:
    virtual ~OverlayHostWindow() = default;

    // The window's own component (whose host is the window); never null.
    virtual OverlayComponent *GetOverlayComponent() = 0;
};
