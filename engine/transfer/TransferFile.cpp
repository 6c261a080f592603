/*
 * Opens one transfer's file at a time and copies bytes through a small stack buffer, so memory use
 * doesn't grow with size.
 */
#include "engine/transfer/TransferFile.h"

#include <algorithm>

#include "engine/Log.h"

bool CTransferFile::OpenFile(std::u16string_view path, FileAccess access, FileDisposition disposition) {
    // Refused before any member changes, so a transfer still open keeps its path and count.
    if (m_file || path.size() >= MAX_PATH)
        return Failed(false);
    m_path = path;
    m_count = 0;
    m_file = CreateFileW(path, access, disposition);
    return m_file || Failed(false, GetLastError());
}

bool CTransferFile::CopyBytes(File& from, File& to, DWORD size) {
    constexpr DWORD kChunkSize = 1024;
    BYTE chunk[kChunkSize];
    while (size > 0) {
        // 2500 bytes go as 1024, 1024 and 452.
        const DWORD length = std::min(size, kChunkSize);
        if (!from.ReadAll(chunk, length) || !to.WriteAll(chunk, length))
            return Failed(false, GetLastError());
        size -= length;
    }
    return true;
}
