#include "platform/base/SystemInfo.h"

#include "platform/base/Registry.h"

std::u16string SystemParametersInfoW(SystemParameter parameter) {
    const LPCWSTR name = parameter == SPI_GETPLATFORMTYPE ? u"Type" : u"OemInfo";
    return RegistryGetString(HKEY_LOCAL_MACHINE, u"System\\Platform", name).value_or(u"");
}
