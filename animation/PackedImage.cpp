#include "animation/PackedImage.h"

#include <cstring>

#include <zlib.h>

#include "platform/base/Files.h"

namespace {

constexpr std::size_t kLargestFile = 64 << 20;

/// Stands before the packed pixels of a background and of each frame.
struct ImageHeader {
    LONG width;
    LONG height;
    WORD unused;
    WORD bitsPerPixel;  // backgrounds only
    DWORD packedLength;
};
static_assert(sizeof(ImageHeader) == 16);

struct FrameFileHeader {
    BYTE unused[8];
    BYTE frameCount;
    BYTE padding;
};
static_assert(sizeof(FrameFileHeader) == 10);

/// Reads a record from the front of the bytes, if they hold one.
template <typename Record>
std::optional<Record> Take(std::span<const BYTE>& bytes) {
    if (bytes.size() < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    bytes = bytes.subspan(sizeof record);
    return record;
}

/// Nothing unless the stream gives exactly `size` bytes.
std::optional<std::vector<WORD>> Inflate(const ImageHeader& header, std::span<const BYTE> stream, std::size_t size) {
    std::vector<WORD> content((size + 1) / sizeof(WORD));
    uLongf length = size;
    if (header.packedLength > stream.size() ||
        uncompress(reinterpret_cast<BYTE*>(content.data()), &length, stream.data(), header.packedLength) != Z_OK ||
        length != size)
        return std::nullopt;
    return content;
}

std::vector<BYTE> ContentOf(std::u16string_view path) {
    return ReadWholeFile(path, kLargestFile).value_or(std::vector<BYTE>());
}

std::vector<std::vector<BYTE>> SplitRecords(std::span<const BYTE> bytes) {
    const std::optional header = Take<FrameFileHeader>(bytes);
    if (!header || bytes.size() < (header->frameCount + 1) * sizeof(DWORD))
        return {};
    std::vector<DWORD> sizes(header->frameCount);
    std::ranges::generate(sizes, [&] { return *Take<DWORD>(bytes); });

    const DWORD blockSize = *Take<DWORD>(bytes);
    if (blockSize > bytes.size())
        return {};
    std::span block = bytes.first(blockSize);

    std::vector<std::vector<BYTE>> records;
    for (const DWORD size : sizes) {
        if (size > block.size())
            return {};
        records.emplace_back(block.begin(), block.begin() + size);
        block = block.subspan(size);
    }
    return records;
}

}  // namespace

void LoadBackground(std::u16string_view path, const Image& target) {
    const std::vector<BYTE> content = ContentOf(path);
    std::span bytes = content;
    const std::optional header = Take<ImageHeader>(bytes);
    const std::int64_t pixelCount = std::int64_t{target.width} * target.height;
    if (!header || header->bitsPerPixel != 16 || std::int64_t{header->width} * header->height != pixelCount)
        return;
    if (auto pixels = Inflate(*header, bytes, pixelCount * sizeof(WORD)))
        Copy({pixels->data(), target.width, target.height}, target);
}

void Frame::DrawOver(const Image& target, const RECT& area) {
    const Image image = Pixels();
    const auto* alphas = reinterpret_cast<const BYTE*>(image.Row(image.height));
    const RECT part = Intersection(area, Intersection(image.Bounds(), target.Bounds()));
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x)
            target.Row(y)[x] = Blend(image.Row(y)[x], target.Row(y)[x], alphas[y * image.width + x]);
    }
}

FrameFile::FrameFile(std::u16string_view path) : m_records(SplitRecords(ContentOf(path))) {}

std::optional<Frame> FrameFile::Decode(int index, SIZE largest) const {
    constexpr std::size_t kBytesPerPixel = sizeof(WORD) + sizeof(BYTE);
    if (index < 0 || index >= Count())
        return std::nullopt;
    std::span bytes = m_records[index];
    const std::optional header = Take<ImageHeader>(bytes);
    if (!header || header->width <= 0 || header->width > largest.cx || header->height <= 0 ||
        header->height > largest.cy)
        return std::nullopt;
    auto planes = Inflate(*header, bytes, kBytesPerPixel * header->width * header->height);
    return planes ? std::optional(Frame({header->width, header->height}, std::move(*planes))) : std::nullopt;
}
