#pragma once

// The image's \Windows\Registry\*.reg, in UTF-8:
//
//     # A comment
//     [HKLM\Software\Example]
//     Count = 12
//     "Name with blanks" = "a text, taken as it stands"

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Registry.h"

struct RegistryDefault {
    std::u16string key;
    std::u16string name;
    std::optional<RegistryValue> value;  ///< nothing for the key itself
};

std::vector<RegistryDefault> ReadRegistryDefaults();
