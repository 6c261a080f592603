#pragma once

#include "platform/base/Files.h"
#include "platform/base/Processes.h"

/// The file name of the calling program, by which the outside service and the consent record know it.
inline std::u16string ProgramName() {
    return std::u16string(PathFileName(GetModuleFileNameW()));
}
