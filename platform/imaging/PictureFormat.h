#pragma once

#include <optional>
#include <string_view>

enum class PictureFormat { Jpeg = 1, Png, Gif, Bmp, Wbmp, Tiff };

/// By the extension alone, without regard to case. Nothing for a name that is no picture's.
std::optional<PictureFormat> FormatFromFileName(std::u16string_view path);

/// How a call of the imaging kit ended.
enum class KitStatus { Ok, UnknownFormat, CannotRead, Corrupt, TooLarge, BadArgument, NotOpen, CannotWrite, NotFound };
