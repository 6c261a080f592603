#include "camera/helpers/Device.h"

#include "camera/CamLog.h"
#include "camera/framework/CamRegistry.h"
#include "platform/base/Clock.h"
#include "platform/base/SystemInfo.h"
#include "platform/windows/Chrome.h"

namespace CamGFunc {

bool DetectStressTool() {
    constexpr WCHAR kDetectedKey[] = u"ControlPanel\\Detect";
    if (!RegOpenKey(HKEY_LOCAL_MACHINE, u"ControlPanel\\AR")) {
        HelperLog(u"(%lu)AR return", GetTickCount());
        return false;
    }
    if (RegOpenKey(HKEY_LOCAL_MACHINE, kDetectedKey)) {
        HelperLog(u"(%lu)DT return", GetTickCount());
        return true;
    }

    // A list that could be had holds at least this program.
    const std::vector<std::u16string> programs = ListProcesses();
    if (programs.empty())
        HelperLog(u"(%lu)CTH32S fail)", GetTickCount());
    if (std::ranges::none_of(programs, [](const auto& program) { return EqualNoCase(program, u"Hopper.exe"); }))
        return false;
    RegCreateKey(HKEY_LOCAL_MACHINE, kDetectedKey);
    HelperLog(u"(%lu)DT WREG", GetTickCount());
    return true;
}

bool IsPocketPC() {
    return SystemParametersInfoW(SPI_GETPLATFORMTYPE) == u"PocketPC";
}

}  // namespace CamGFunc
