/*
 * Looks up the text from the last dot on in a small table of extensions; nothing is opened or
 * read.
 */
#include "platform/imaging/PictureFormat.h"

#include <utility>

#include "platform/base/Text.h"

std::optional<PictureFormat> FormatFromFileName(std::u16string_view path) {
    using enum PictureFormat;
    static constexpr std::pair<std::u16string_view, PictureFormat> kExtensions[] = {
        {u".jpg", Jpeg}, {u".jpeg", Jpeg}, {u".png", Png},  {u".gif", Gif},
        {u".bmp", Bmp},  {u".wbmp", Wbmp}, {u".tif", Tiff}, {u".tiff", Tiff},
    };
    // The dot may belong to a folder, as in "a.b/c", but then the rest, ".b/c", equals no
    // extension.
    const std::size_t dot = path.rfind(u'.');
    if (dot == path.npos)
        return std::nullopt;
    for (const auto& [extension, format] : kExtensions) {
        if (EqualNoCase(path.substr(dot), extension))
            return format;
    }
    return std::nullopt;
}
