#pragma once

// The two kinds of file that hold zlib-packed pixels. Both come from outside, so no size in them is trusted.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "animation/Pixels.h"

/// Fills the target from a .zrn file. A file that is missing, broken or of another size leaves it as it was.
void LoadBackground(std::u16string_view path, const Image& target);

class Frame {
public:
    Frame(SIZE size, std::vector<WORD> planes) : m_size(size), m_planes(std::move(planes)) {}

    Image Pixels() { return {m_planes.data(), m_size.cx, m_size.cy}; }

    /// Blends the area over the target, each pixel by its own alpha.
    void DrawOver(const Image& target, const RECT& area);

private:
    SIZE m_size;
    std::vector<WORD> m_planes;  // the pixels, then a byte of alpha for each
};

/// A .pzl file: the frames of one transition, unpacked one at a time.
class FrameFile {
public:
    FrameFile() = default;

    /// A file that is missing or broken has no frames.
    explicit FrameFile(std::u16string_view path);

    int Count() const { return int(m_records.size()); }

    /// Nothing for an index out of range, a frame larger than `largest`, or one that does not unpack whole.
    std::optional<Frame> Decode(int index, SIZE largest) const;

private:
    std::vector<std::vector<BYTE>> m_records;
};
