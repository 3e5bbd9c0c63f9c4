#include "nativeframe.h"

#ifdef Q_OS_WIN
#include <dwmapi.h>
#include <windows.h>
#endif

namespace Platform {

#ifdef Q_OS_WIN

bool hasNativeFrame()
{
    return true;
}

void prepareFramelessWindow(quintptr window)
{
    const HWND hwnd = reinterpret_cast<HWND>(window);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    SetWindowLongW(hwnd, GWL_STYLE, style | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX);
    const MARGINS shadow = {1, 1, 1, 1};
    DwmExtendFrameIntoClientArea(hwnd, &shadow);
}

FrameMessageInfo readFrameMessage(const void *message)
{
    const MSG *msg = static_cast<const MSG *>(message);
    FrameMessageInfo info;
    info.window = reinterpret_cast<quintptr>(msg->hwnd);
    switch (msg->message) {
    case WM_NCCALCSIZE:
        info.kind = FrameMessage::CalcSize;
        break;
    case WM_NCHITTEST:
        info.kind = FrameMessage::HitTest;
        info.cursor = QPoint(static_cast<short>(LOWORD(msg->lParam)),
                             static_cast<short>(HIWORD(msg->lParam)));
        break;
    case WM_GETMINMAXINFO:
        info.kind = FrameMessage::MinMaxInfo;
        break;
    default:
        break;
    }
    return info;
}

void adjustCalcSize(void *message)
{
    const MSG *msg = static_cast<const MSG *>(message);
    // The first rectangle of NCCALCSIZE_PARAMS and the plain RECT start at the same address.
    RECT *rect = reinterpret_cast<RECT *>(msg->lParam);
    if (rect && rect->top != 0)
        rect->top -= 1;
}

QRect nativeWindowRect(quintptr window)
{
    RECT rect = {0, 0, 0, 0};
    GetWindowRect(reinterpret_cast<HWND>(window), &rect);
    // QRect's right and bottom are inclusive.
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

quintptr nativeMonitor(quintptr window)
{
    return reinterpret_cast<quintptr>(
        MonitorFromWindow(reinterpret_cast<HWND>(window), MONITOR_DEFAULTTONEAREST));
}

bool isNativeZoomed(quintptr window)
{
    return IsZoomed(reinterpret_cast<HWND>(window));
}

QMargins overlappedFrame()
{
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return QMargins(qAbs(frame.left), qAbs(frame.top), qAbs(frame.right), qAbs(frame.bottom));
}

#else

bool hasNativeFrame()
{
    return false;
}

void prepareFramelessWindow(quintptr)
{}

FrameMessageInfo readFrameMessage(const void *)
{
    return {};
}

void adjustCalcSize(void *)
{}

QRect nativeWindowRect(quintptr)
{
    return {};
}

quintptr nativeMonitor(quintptr)
{
    return 0;
}

bool isNativeZoomed(quintptr)
{
    return false;
}

QMargins overlappedFrame()
{
    return {};
}

#endif

} // namespace Platform
