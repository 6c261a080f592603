#pragma once

#include <optional>

#include "engine/transfer/TransferFile.h"
#include "engine/transfer/TransferredRecord.h"

/// Reads records. It believes no count or size that is larger than the bytes left.
class CTransferReader : public CTransferFile {
public:
    bool Open(std::u16string_view path) override;
    bool Close() override { return m_file.Close(); }
    bool Cancel() override { return Close(); }

    /// Unpacks the record's files into the temporary folder. After a failure no further record can be read.
    std::optional<TransferredRecord> GetRecord();

protected:
    bool Get(auto& number) { return Take(sizeof number) && m_file.ReadAll(&number, sizeof number); }

    /// Counts bytes off those that are left; false when there are not so many.
    bool Take(std::uint64_t size);

private:
    bool GetText(std::u16string& text);
    bool GetFile(TemporaryFile& file, std::u16string_view pathInUse);

    std::uint64_t m_bytesLeft = 0;
};
