#pragma once

#include <optional>
#include <string>

#include "platform/base/Types.h"

/// The country of a mobile country code, in the user's language where the phone has that table, else in English.
std::optional<std::u16string> ReadCountryNameByMCC(DWORD mobileCountryCode);
