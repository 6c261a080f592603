#pragma once

// The transfer file, little-endian throughout:
//
//   header   the double 1.0
//   records  category (4 bytes), create and modify time (8 each), rating (4), GPS latitude and longitude, cell latitude
//            and longitude (doubles), name, phone, address, note (texts), photo, voice note (files)
//   trailer  the number of records (4)
//
// A text is a count of UTF-16 units (4 bytes), then those units, the last a NUL; an empty one is the count 0 alone.
// A file is its name as a text, its size (4) and its bytes; a missing one is an empty name alone.
//
// The writer puts only records that a journal stores, and the reader takes only those (RecordLayout).

#include <bit>
#include <string>

#include "platform/base/Files.h"

static_assert(std::endian::native == std::endian::little, "numbers are written as they lie in memory");

/// What the writer and the reader have in common. One object serves any number of transfers, one after another.
class CTransferFile {
public:
    /// A journal holds no more places, so no backup that one wrote counts more.
    static constexpr DWORD kMostRecords = 500;

    virtual ~CTransferFile() = default;

    virtual bool Open(std::u16string_view path) = 0;
    virtual bool Close() = 0;
    virtual bool Cancel() = 0;

    /// The records written so far, or left to read.
    DWORD GetCount() const { return m_count; }

protected:
    static constexpr double kHeader = 1.0;
    static constexpr std::uint64_t kTrailerSize = sizeof(DWORD);

    bool OpenFile(std::u16string_view path, FileAccess access, FileDisposition disposition);
    static bool CopyBytes(File& from, File& to, DWORD size);

    std::u16string m_path;
    File m_file;
    DWORD m_count = 0;
};
