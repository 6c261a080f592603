#pragma once

#include <string>

#include "platform/windows/Messages.h"

struct SHCAMERACAPTURE {
    HWND hwndOwner;
    std::u16string szFile;  ///< receives the picture's path
    std::u16string pszInitialDir;
    std::u16string pszDefaultFileName;
    std::u16string pszTitle;
    int StillQuality;  ///< 0 default, 1 low, 2 normal, 3 high
    DWORD nResolutionWidth;
    DWORD nResolutionHeight;
    DWORD Mode;
};

/// Has the camera program take a picture, serving the calling thread's messages meanwhile. S_OK with the file, S_FALSE
/// without one when the user left, a failure when the camera could not serve.
HRESULT SHCameraCapture(SHCAMERACAPTURE& capture);
