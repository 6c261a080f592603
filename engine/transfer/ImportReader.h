#pragma once

#include "engine/Log.h"
#include "engine/transfer/TransferReader.h"

/// Checks the header, and learns from the records and the trailer how many can be read.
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
    /// The count in the trailer, the header, then the records that lie whole after it.
    bool ReadFrame() {
        constexpr std::int64_t kTrailerSize = sizeof(DWORD);
        double header = 0;
        DWORD trailerCount = 0;
        if (m_bytesLeft < sizeof header)
            return Failed(MarkDamaged(), m_bytesLeft);
        // A file too short for a trailer may still be one that was cut after its header.
        if (m_bytesLeft >= sizeof header + kTrailerSize &&
            !(m_file.Seek(-kTrailerSize, FILE_END) && m_file.ReadAll(&trailerCount, sizeof trailerCount)))
            return Failed(false, GetLastError());
        if (!m_file.Seek(0, FILE_BEGIN) || !Get(header))
            return Failed(false, GetLastError());
        return header == kHeader ? Survey(trailerCount) : Failed(MarkDamaged());
    }
};
