#pragma once

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/base/Files.h"

/// Reads a file through a block of it, so that a walk over small fields costs few reads, and skips what it need not
/// read. It reads nothing at or beyond the end that it is given.
class FileCursor {
public:
    /// The most that Ahead gives at once, unless the cursor is given a larger block.
    static constexpr std::size_t kBlockSize = 4096;

    FileCursor(File& file, std::uint64_t position, std::uint64_t end, std::size_t blockSize = kBlockSize)
        : m_file(file), m_position(position), m_end(end), m_block(std::max(blockSize, kBlockSize)) {}

    std::uint64_t Position() const { return m_position; }
    std::uint64_t Left() const { return m_end - std::min(m_position, m_end); }
    void MoveTo(std::uint64_t position) { m_position = position; }

    /// False when fewer bytes are left, or they could not be read; Unreadable tells the second.
    bool Read(void* bytes, std::size_t size) {
        m_unreadable = false;
        // Most reads are of a few bytes within the block, which holds none beyond the end.
        if (!InBlock(size))
            return ReadOutsideBlock(bytes, size);
        std::memcpy(bytes, m_block.data() + (m_position - m_blockStart), size);
        m_position += size;
        return true;
    }

    bool Skip(std::uint64_t size) {
        if (size > Left())
            return false;
        m_position += size;
        return true;
    }

    /// The bytes from where the cursor stands on, as far as its block holds them, and at least `least` of them where as
    /// many are left: a look over many small fields without copying each. The cursor stays. Fewer than `least` when
    /// fewer are left, or they could not be read.
    std::span<const BYTE> Ahead(std::size_t least) {
        m_unreadable = false;
        const std::size_t left = std::min<std::uint64_t>(Left(), m_block.size());
        if (!InBlock(std::min(least, left)) && !FillBlock(left))
            return {};
        const std::size_t offset = m_position - m_blockStart;
        return std::span<const BYTE>(m_block).subspan(offset, std::min<std::uint64_t>(m_blockLength - offset, Left()));
    }

    /// Whether the latest read failed, rather than found too few bytes. It leaves its reason in GetLastError.
    bool Unreadable() const { return m_unreadable; }

private:
    bool InBlock(std::size_t size) const {
        return m_position >= m_blockStart && m_position - m_blockStart <= m_blockLength &&
               size <= m_blockLength - (m_position - m_blockStart);
    }

    bool ReadOutsideBlock(void* bytes, std::size_t size);
    /// Fills the block from where the cursor stands.
    bool FillBlock(std::size_t length);
    bool ReadAt(std::uint64_t position, void* bytes, std::size_t size);

    File& m_file;
    std::uint64_t m_position, m_end;
    std::vector<BYTE> m_block;
    std::uint64_t m_blockStart = 0;
    std::size_t m_blockLength = 0;
    bool m_unreadable = false;
};
