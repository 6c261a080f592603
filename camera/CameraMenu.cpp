#include "camera/CameraMenu.h"

#include "camera/CamLog.h"

bool CameraMenu::Create(HWND window) {
    constexpr UINT kBarResource = 1, kMenuKey = 15502;
    SHMENUBARINFO info{
        .hwndParent = window, .dwFlags = SHCMBF_HMENU | SHCMBF_HIDESIPBUTTON, .nToolBarId = kBarResource};
    if (!SHCreateMenuBar(info)) {
        CamLog(u"SHCreateMenuBar failed");
        return false;
    }
    m_bar = info.hwndMB;

    TBBUTTONINFO key{.dwMask = TBIF_LPARAM};
    SendMessageW(m_bar, TB_GETBUTTONINFO, kMenuKey, reinterpret_cast<LPARAM>(&key));
    m_menu = reinterpret_cast<HMENU>(key.lParam);
    Mark(kExposureChoice, kExposureChoice.initial);
    Mark(kWhiteBalanceChoice, kWhiteBalanceChoice.initial);
    return true;
}
