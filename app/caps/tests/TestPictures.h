#pragma once

// Test pictures are made and judged by ImageMagick and exiftool.

#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "tests/support/Tools.h"

/// For a file at the top of the phone.
std::string HostName(const std::string& name);
std::u16string PhoneName(const std::string& name);

/// Makes a picture whose middle square has red, green, blue and yellow quarters, in reading order, on white. `options`
/// are applied last.
void MakeQuarters(const std::string& name, SIZE size, const Arguments& options = {});

/// The colours near the corners in reading order, as letters: "RGBY", or "WWWW" for white.
std::string Corners(const std::string& name);
std::string Corners(const BITMAP& bitmap);
