/*
 * Finds the preview through the "MPF" APP2 segment and reads it from the file. PictureIndex looks
 * up the picture list in the segment and yields an offset and a size; ReadEmbeddedPreview turns
 * the offset into a file position. A missing file, segment or preview, a size above the limit and
 * a failed read all give an empty vector.
 */
#include "platform/imaging/EmbeddedPreview.h"

#include <span>

#include <libexif/exif-utils.h>

#include "platform/imaging/JpegSegments.h"

using namespace std::string_view_literals;

namespace {

// The sv suffix keeps the zero byte, so the size is 4.
constexpr auto kSignature = "MPF\0"sv;
constexpr std::size_t kMaxPreviewBytes = 8 << 20;

struct Location {
    DWORD offset;
    DWORD size;
};

/// The index of a file's pictures. It is laid out like a TIFF file; what lies outside it reads as 0.
class PictureIndex {
public:
    explicit PictureIndex(std::span<const BYTE> bytes)
        : m_bytes(bytes),
          m_order(!bytes.empty() && bytes[0] == 'I' ? EXIF_BYTE_ORDER_INTEL : EXIF_BYTE_ORDER_MOTOROLA) {}

    std::optional<Location> FindPreview() const {
        const Location list = FindPictureList();
        // The size comes from the file, so the list is cut at the end of the index. Without a list
        // both values are 0 and the loop does not run.
        const std::size_t end = std::min(m_bytes.size(), std::size_t{list.offset} + list.size);
        for (std::size_t picture = list.offset; picture < end; picture += kPictureBytes) {
            // The upper eight bits are not part of the type: 0x40010001 compares as 0x010001.
            const DWORD type = Long(picture) & kTypeMask;
            if (type == kVgaPreview || type == kFullHdPreview)
                return Location{.offset = Long(picture + 8), .size = Long(picture + 4)};
        }
        return std::nullopt;
    }

private:
    static constexpr std::size_t kTagBytes = 12;
    static constexpr std::size_t kPictureBytes = 16;
    static constexpr WORD kPictureListTag = 0xB002;
    static constexpr DWORD kTypeMask = 0xFFFFFF;
    static constexpr DWORD kVgaPreview = 0x010001;
    static constexpr DWORD kFullHdPreview = 0x010002;

    Location FindPictureList() const {
        const std::size_t directory = Long(4);
        for (std::size_t i = 0; i < Short(directory); ++i) {
            // A two-byte count precedes the tags, so the one with i = 2 starts 2 + 2 * 12 = 26
            // bytes into the directory.
            const std::size_t tag = directory + 2 + i * kTagBytes;
            if (Short(tag) == kPictureListTag)
                return {.offset = Long(tag + 8), .size = Long(tag + 4)};
        }
        return {};
    }

    WORD Short(std::size_t at) const { return at + 2 <= m_bytes.size() ? exif_get_short(&m_bytes[at], m_order) : 0; }
    DWORD Long(std::size_t at) const { return at + 4 <= m_bytes.size() ? exif_get_long(&m_bytes[at], m_order) : 0; }

    std::span<const BYTE> m_bytes;
    ExifByteOrder m_order;
};

}  // namespace

std::vector<BYTE> ReadEmbeddedPreview(std::u16string_view path) {
    File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    const auto segment = file ? FindAppSegment(file, 2, kSignature) : std::nullopt;
    if (!segment)
        return {};
    const auto location = PictureIndex(std::span(segment->bytes).subspan(kSignature.size())).FindPreview();
    if (!location || location->size > kMaxPreviewBytes)
        return {};

    std::vector<BYTE> preview(location->size);
    // Offsets in the index count from the byte after the signature, so its four bytes are added as
    // well.
    const auto start = std::int64_t(segment->offset + kSignature.size() + location->offset);
    if (!file.Seek(start, FILE_BEGIN) || !file.ReadAll(preview.data(), preview.size()))
        return {};
    return preview;
}
