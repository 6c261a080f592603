#include "engine/transfer/FileCursor.h"

bool FileCursor::ReadOutsideBlock(void* bytes, std::size_t size) {
    if (size > Left())
        return false;
    const std::size_t length = std::max(size, std::min<std::size_t>(m_block.size(), Left()));
    if (length > m_block.size())
        return ReadAt(m_position, bytes, size) && Skip(size);
    if (!FillBlock(length))
        return false;
    std::memcpy(bytes, m_block.data(), size);
    m_position += size;
    return true;
}

bool FileCursor::FillBlock(std::size_t length) {
    if (!ReadAt(m_position, m_block.data(), length))
        return false;
    m_blockStart = m_position;
    m_blockLength = length;
    return true;
}

bool FileCursor::ReadAt(std::uint64_t position, void* bytes, std::size_t size) {
    m_unreadable = !m_file.Seek(static_cast<std::int64_t>(position), FILE_BEGIN) || !m_file.ReadAll(bytes, size);
    return !m_unreadable;
}
