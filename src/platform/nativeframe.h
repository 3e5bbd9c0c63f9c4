#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

// The Windows side of the frameless main window: window styles, the desktop window manager and
// the non-client messages. Elsewhere every call is a no-op and every message reads as Other.
namespace Platform {

enum class FrameMessage {
    Other,
    CalcSize,  // WM_NCCALCSIZE
    HitTest,   // WM_NCHITTEST
    MinMaxInfo // WM_GETMINMAXINFO
};

struct FrameMessageInfo
{
    FrameMessage kind = FrameMessage::Other;
    QPoint cursor;       // HitTest: physical screen pixels
    quintptr window = 0; // the message's window handle
};

// True where the native non-client messages drive the frame (Windows).
bool hasNativeFrame();
// Adds the caption, thick frame and maximise box styles and lets the DWM shadow show.
void prepareFramelessWindow(quintptr window);
FrameMessageInfo readFrameMessage(const void *message);
// WM_NCCALCSIZE: lets the whole window be client area (top edge moved up by one pixel).
void adjustCalcSize(void *message);
QRect nativeWindowRect(quintptr window);
quintptr nativeMonitor(quintptr window);
bool isNativeZoomed(quintptr window);
// The frame thickness of an ordinary overlapped window as AdjustWindowRectEx grows an
// empty rectangle (absolute values), in physical pixels.
QMargins overlappedFrame();

} // namespace Platform
