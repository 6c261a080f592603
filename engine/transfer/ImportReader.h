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
    /// The header, the count in the trailer, then the records that lie whole between them.
    bool ReadFrame() {
        double header = 0;
        DWORD trailerCount = 0;
        if (m_size < sizeof header)
            return Failed(MarkDamaged(), m_size);
        FileCursor at(m_file, 0, m_size);
        if (!at.Read(&header, sizeof header))
            return Failed(false, GetLastError());
        if (header != kHeader)
            return Failed(MarkDamaged());
        // A file too short for a trailer may still be one that was cut after its header.
        at.MoveTo(m_size - std::min(m_size - sizeof header, kTrailerSize));
        if (at.Left() == kTrailerSize && !at.Read(&trailerCount, sizeof trailerCount))
            return Failed(false, GetLastError());
        return Survey(sizeof header, trailerCount);
    }
};
