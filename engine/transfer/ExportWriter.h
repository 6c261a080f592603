#pragma once

#include "engine/transfer/TransferWriter.h"

/// Puts the header before the records and the trailer after them.
class CExportWriter : public CTransferWriter {
public:
    bool Open(std::u16string_view path) override {
        if (!CTransferWriter::Open(path))
            return false;
        if (Put(kHeader))
            return true;
        Cancel();
        return false;
    }

    bool Close() override {
        Put(m_count);
        return CTransferWriter::Close();
    }
};
