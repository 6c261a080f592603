#pragma once

// Test pictures are made and judged by ImageMagick and exiftool.

#include <string>
#include <vector>

#include "platform/graphics/Gdi.h"

using Arguments = std::vector<std::string>;

/// The output of a program that must succeed.
std::string RunTool(const Arguments& arguments);

/// For a file at the top of the phone.
std::string HostName(const std::string& name);
std::u16string PhoneName(const std::string& name);

/// Makes a picture whose middle square has red, green, blue and yellow quarters, in reading order, on white. `options`
/// are applied last.
void MakeQuarters(const std::string& name, SIZE size, const Arguments& options = {});

void SetTags(const std::string& name, Arguments tags);

/// The colours near the corners in reading order, as letters: "RGBY", or "WWWW" for white.
std::string Corners(const std::string& name);
std::string Corners(const BITMAP& bitmap);
