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

    /// Whether the file has turned out not to be a whole transfer file: too short, another header, a count or size
    /// beyond its end, a bad name, or bytes after the last record. Any other failure is the disk's, and leaves its
    /// reason in GetLastError.
    bool IsDamaged() const { return m_damaged; }

protected:
    bool Get(auto& number) { return Take(sizeof number) && m_file.ReadAll(&number, sizeof number); }

    /// Counts bytes off those that are left; false when there are not so many.
    bool Take(std::uint64_t size);
    /// Answers false, as the read that found the damage does.
    bool MarkDamaged();

    std::uint64_t m_bytesLeft = 0;
    bool m_damaged = false;

private:
    bool GetText(std::u16string& text);
    bool GetFile(TemporaryFile& file, std::u16string_view pathInUse);
};
