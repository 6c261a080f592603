#include "platform/windows/WinMain.h"

#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/CamFramework.h"
#include "camera/framework/CamRegistry.h"
#include "camera/helpers/CommandLine.h"
#include "camera/helpers/Device.h"
#include "platform/base/Clock.h"

namespace {

/// Nothing when the phone has no camera.
std::optional<DWORD> SensorType() {
    constexpr DWORD kDefault = 4100, kUnreadable = 0xFFFF;
    DWORD type = RegReadDword(HKEY_LOCAL_MACHINE, u"Drivers\\BuiltIn\\Camera\\SensorType").value_or(kDefault);
    if (type == 0) {
        CamLog(u"None camera SKU");
        return std::nullopt;
    }
    if (type == kUnreadable) {
        CamLog(u"fail, can't read the correct sensor value");
        type = kDefault;
    }
    CamLog(u"Camera sensor type : 0x%x", type);
    return type;
}

void BringFirstInstanceForward() {
    if (const HWND first = FindWindowW(kCameraWindowClass, nullptr)) {
        CamLog(u"SetForegroundWindow(1st instance)");
        PostMessageW(first, WM_SET_FOREGROUND_WINDOW, 0, 0);
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPCWSTR commandLine, int) {
    const std::u16string_view line = TextOrEmpty(commandLine);
    CamLog(u"Enter WinMain(), lpCmdLine = %s GetTickCount() = %d", line, GetTickCount());
    if (line.find(CamGFunc::kIpcSwitch) == line.npos)
        return 0;
    if (CCameraAP::IsDeviceLocked(u"WinMain")) {
        CamLog(u"Device lock. Vesticam return");
        return 0;
    }
    const auto sensorType = SensorType();
    if (!sensorType)
        return 0;

    const NamedMutex onlyInstance(u"_VESTICAM_MUTEX_");
    if (onlyInstance.AlreadyExisted())
        BringFirstInstanceForward();
    if (!onlyInstance || onlyInstance.AlreadyExisted() || CamGFunc::DetectStressTool())
        return 0;

    InitCamFramework(instance, IDS_TITLE);
    CCameraAP& app = CCameraAP::Instance();
    if (app.RefuseByPolicy()) {
        CamLog(u"WinMain DISABLE_BY_SECURITY");
        return 0;
    }
    return app.Run(line, *sensorType);
}
