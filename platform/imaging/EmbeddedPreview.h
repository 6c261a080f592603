#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Types.h"

/// The screen-sized JPEG that cameras store behind the picture (in the Multi-Picture Format), or empty.
std::vector<BYTE> ReadEmbeddedPreview(std::u16string_view path);
