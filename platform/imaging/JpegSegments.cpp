/*
 * Steps through the segments at the head of a JPEG by their stated lengths, and loads a body only
 * when its marker and size could match. A file that cannot be read or breaks this pattern ends the
 * search with nothing.
 */
#include "platform/imaging/JpegSegments.h"

#include <algorithm>

namespace {

constexpr BYTE kMarkerPrefix = 0xFF;
constexpr BYTE kStartOfImage = 0xD8;
constexpr BYTE kStartOfScan = 0xDA;
constexpr BYTE kApp0 = 0xE0;

/// Far more than any camera writes.
constexpr int kMaxSegments = 1000;

}  // namespace

std::optional<JpegSegment> FindAppSegment(File& file, int n, std::string_view signature) {
    BYTE start[2];
    if (!file.ReadAll(start, sizeof start) || start[0] != kMarkerPrefix || start[1] != kStartOfImage)
        return std::nullopt;

    std::uint64_t offset = sizeof start;
    for (int count = 0; count < kMaxSegments; ++count) {
        BYTE header[4];
        // The offset is absolute, so it does not matter where reading a rejected candidate left
        // the file.
        if (!file.Seek(std::int64_t(offset), FILE_BEGIN) || !file.ReadAll(header, sizeof header) ||
            header[0] != kMarkerPrefix || header[1] == kStartOfScan)
            break;
        if (header[1] == kMarkerPrefix) {  // a fill byte
            ++offset;
            continue;
        }
        // The stated length counts its own two bytes: 00 10 leaves 14 bytes of content. The
        // maximum keeps 0 or 1 from wrapping round to a huge size.
        const std::size_t length = std::max(header[2] << 8 | header[3], 2) - 2;
        offset += sizeof header;
        if (header[1] == kApp0 + n && length >= signature.size()) {
            JpegSegment segment{offset, std::vector<BYTE>(length)};
            if (file.ReadAll(segment.bytes.data(), length) &&
                std::equal(signature.begin(), signature.end(), segment.bytes.begin()))
                return segment;
        }
        offset += length;
    }
    return std::nullopt;
}
