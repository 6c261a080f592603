#pragma once

#include <optional>

#include "engine/transfer/TransferFile.h"
#include "engine/transfer/TransferredRecord.h"

/// Reads records. It reads only those that the file holds whole, and believes no count or size that is larger than the
/// bytes left.
class CTransferReader : public CTransferFile {
public:
    bool Open(std::u16string_view path) override;
    bool Close() override { return m_file.Close(); }
    bool Cancel() override { return Close(); }

    /// Unpacks the record's files into the temporary folder. After a failure no further record can be read.
    std::optional<TransferredRecord> GetRecord();

    /// Whether the records end where the trailer begins, and it counts them. When they do not, the file is damaged
    /// after the records that GetCount() gives.
    bool IsWhole() const { return m_whole; }

    /// Whether the latest failure was the file's: too short, another header, a count or size beyond its end, a bad
    /// name, a record that no journal writes, or bytes that could not be read. Any other failure is the disk's, and
    /// leaves its reason in GetLastError.
    bool IsDamaged() const { return m_damaged; }

protected:
    /// From the reading position on, counts the records that lie whole by their lengths alone, seeking over their
    /// texts and files. It stops at the trailer that counts them, at a record that is cut short, or at one that no
    /// journal writes. Those records are the ones to read. False when the file cannot be read.
    bool Survey(DWORD trailerCount);

    bool Get(auto& number) { return Take(sizeof number) && Read(&number, sizeof number); }

    /// Counts bytes off those that are left; false when there are not so many.
    bool Take(std::uint64_t size);
    /// Answers false, as the read that found the damage does.
    bool MarkDamaged();

    std::uint64_t m_bytesLeft = 0;
    bool m_whole = false;
    bool m_damaged = false;

private:
    bool Read(void* buffer, std::size_t size);
    bool GetText(std::u16string& text);
    bool GetFile(TemporaryFile& file, std::u16string_view pathInUse);
};
