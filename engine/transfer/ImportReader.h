#pragma once

#include "engine/Log.h"
#include "engine/transfer/TransferReader.h"

/// Checks the header, and learns the number of records from the trailer.
class CImportReader : public CTransferReader {
public:
    bool Open(std::u16string_view path) override {
        if (!CTransferReader::Open(path))
            return false;
        if (ReadFrame())
            return true;
        m_count = 0;
        Close();
        return false;
    }

private:
    /// The count in the trailer, then the header.
    bool ReadFrame() {
        constexpr std::int64_t kTrailerSize = sizeof m_count;
        double header = 0;
        if (m_bytesLeft < sizeof header + kTrailerSize)
            return Failed(MarkDamaged(), m_bytesLeft);
        if (!m_file.Seek(-kTrailerSize, FILE_END) || !Get(m_count) || !m_file.Seek(0, FILE_BEGIN) || !Get(header))
            return Failed(false, GetLastError());
        // A file that is cut short has some number of its middle in place of the count, mostly a huge one.
        const bool holdsItsCount =
            m_count == 0 ? m_bytesLeft == 0 : std::uint64_t{m_count} * kSmallestRecordSize <= m_bytesLeft;
        return (header == kHeader && holdsItsCount) || Failed(MarkDamaged(), m_count);
    }
};
