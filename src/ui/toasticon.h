#pragma once

// Icon of a toast; any other value shows the success icon.
enum ToastIcon : int {
    ToastSuccess = 0,
    ToastInformation = 1,
    ToastWarning = 2,
};
