#pragma once

#include "engine/transfer/TransferReader.h"

/// Checks the header, and learns the number of records from the trailer.
class CImportReader : public CTransferReader {
public:
    bool Open(std::u16string_view path) override {
        if (!CTransferReader::Open(path))
            return false;
        constexpr std::int64_t kTrailerSize = sizeof m_count;
        double header = 0;
        if (m_file.Seek(-kTrailerSize, FILE_END) && Get(m_count) && m_file.Seek(0, FILE_BEGIN) && Get(header) &&
            header == kHeader)
            return true;
        Close();
        return false;
    }
};
