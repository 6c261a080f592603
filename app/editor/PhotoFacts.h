#pragma once

// What a picture's file tells about the record that is made from it.

#include <string_view>

#include "app/Position.h"

/// The file's name without its folder and its last extension.
std::u16string_view FileNameStem(std::u16string_view path);

/// Where it was taken; no position when it does not say, or when its fix was too poor.
Position TrustedPhotoPosition(std::u16string_view photo);
