/*
 * Loads an uncompressed BMP file into a new bitmap, or answers null. SHLoadDIBitmap checks the
 * headers, has ReadColors work out a palette or channel masks, and then lets ShadePixels fetch a
 * value per pixel with ValueAt and translate it with BmpColors. The size of the rows is checked
 * against the file before that, as ValueAt tests no bounds.
 */
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/base/Files.h"
#include "platform/graphics/Pixels.h"

namespace {

constexpr std::size_t kMaxFileSize = 64 << 20;
constexpr WORD kSignature = 'B' | 'M' << 8;
constexpr std::size_t kFileHeaderSize = 14;
constexpr DWORD kUncompressed = 0, kBitFields = 3;

// The header is copied straight from the file, so padding after the two-byte signature would shift
// the later fields.
struct [[gnu::packed]] BmpHeader {
    WORD signature;
    DWORD fileSize, reserved, pixelOffset;
    DWORD infoSize;
    LONG width, height;
    WORD planes, depth;
    DWORD compression, imageSize, horizontalResolution, verticalResolution, colorsUsed, colorsImportant;
};
static_assert(sizeof(BmpHeader) == 54);

/// What the pixel values of one file mean.
struct BmpColors {
    std::vector<COLORREF> palette;
    std::array<DWORD, 3> masks{};  ///< red, green and blue, when there is no palette

    COLORREF Of(DWORD value) const {
        if (!palette.empty())
            return palette[value];
        return RGB(Channel(value, masks[0]), Channel(value, masks[1]), Channel(value, masks[2]));
    }

    // Scales a channel to 0 to 255, rounding: with mask 0x7C00, value 0x4000 is level 16 of 31,
    // and (16 * 255 + 15) / 31 gives 132. The mask must not be zero, which ReadMasks sees to.
    static BYTE Channel(DWORD value, DWORD mask) {
        const int shift = std::countr_zero(mask);
        const std::uint64_t level = (value & mask) >> shift, full = mask >> shift;
        return BYTE(full == 0xFF ? level : (level * 0xFF + full / 2) / full);
    }
};

std::optional<BmpColors> ReadPalette(const BmpHeader& header, std::span<const BYTE> file) {
    const std::size_t entries = std::size_t{1} << header.depth, used = header.colorsUsed ? header.colorsUsed : entries;
    const std::size_t start = kFileHeaderSize + header.infoSize;
    if (header.compression != kUncompressed || used > entries || start + 4 * used > header.pixelOffset)
        return std::nullopt;
    // The palette has room for any value of this depth, not just the used ones: with 10 colours at
    // 4 bits, values 10 to 15 are black.
    BmpColors colors{std::vector<COLORREF>(entries)};
    for (std::size_t index = 0; index < used; ++index) {
        const auto entry = file.subspan(start + 4 * index);
        colors.palette[index] = RGB(entry[2], entry[1], entry[0]);
    }
    return colors;
}

std::optional<BmpColors> ReadMasks(const BmpHeader& header, std::span<const BYTE> file) {
    BmpColors colors;
    if (header.compression == kUncompressed && header.depth == 16)
        colors.masks = {0x7C00, 0x03E0, 0x001F};
    else if (header.compression == kUncompressed)
        colors.masks = {0xFF0000, 0x00FF00, 0x0000FF};
    else if (header.compression == kBitFields && sizeof header + sizeof colors.masks <= header.pixelOffset)
        std::memcpy(colors.masks.data(), &file[sizeof header], sizeof colors.masks);
    // A compression that none of the branches takes leaves the masks at zero, and so is refused
    // here as well.
    return std::ranges::count(colors.masks, 0u) == 0 ? std::optional(colors) : std::nullopt;
}

std::optional<BmpColors> ReadColors(const BmpHeader& header, std::span<const BYTE> file) {
    switch (header.depth) {
    case 1:
    case 4:
    case 8:
        return ReadPalette(header, file);
    case 16:
    case 24:
    case 32:
        return ReadMasks(header, file);
    default:
        return std::nullopt;
    }
}

DWORD ValueAt(const BYTE* row, LONG x, int depth) {
    const BYTE* first = row + x * depth / 8;
    // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 lies in byte 1 with a shift of
    // 8 - 4 - 4 = 0.
    if (depth < 8)
        return *first >> (8 - depth - x * depth % 8) & ((1 << depth) - 1);
    DWORD value = 0;
    for (int byte = 0; byte < depth / 8; ++byte)
        value |= DWORD{first[byte]} << 8 * byte;
    return value;
}

}  // namespace

HBITMAP SHLoadDIBitmap(std::u16string_view path) {
    const auto file = ReadWholeFile(path, kMaxFileSize);
    BmpHeader header;
    if (!file || file->size() < sizeof header)
        return nullptr;
    std::memcpy(&header, file->data(), sizeof header);
    const std::size_t headersEnd = kFileHeaderSize + header.infoSize;
    if (header.signature != kSignature || headersEnd < sizeof header || header.pixelOffset < headersEnd ||
        header.pixelOffset > file->size() || header.width <= 0)
        return nullptr;

    const auto colors = ReadColors(header, *file);
    if (!colors)
        return nullptr;
    // Widened first, since the lowest LONG has no positive counterpart.
    const std::int64_t height = std::abs(std::int64_t{header.height});
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and 151 / 32 * 4 gives 16
    // bytes.
    const std::int64_t pitch = (std::int64_t{header.width} * header.depth + 31) / 32 * 4;
    if (height > std::int64_t(file->size() - header.pixelOffset) / pitch)
        return nullptr;

    const HBITMAP bitmap = CreateDIBSection({header.width, LONG(height), WORD(header.depth == 16 ? 16 : 24)});
    if (!bitmap)
        return nullptr;
    const BITMAP pixels = *GetObject(bitmap);
    ShadePixels(pixels, Bounds(pixels), [&](LONG x, LONG y, COLORREF) {
        // A negative height means that the top row comes first in the file; otherwise row 0 is the
        // last one stored.
        const BYTE* row = file->data() + header.pixelOffset + (header.height < 0 ? y : height - 1 - y) * pitch;
        return colors->Of(ValueAt(row, x, header.depth));
    });
    return bitmap;
}
