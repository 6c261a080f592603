#pragma once

#include <optional>

#include "engine/transfer/RecordLayout.h"
#include "engine/transfer/TransferFile.h"
#include "engine/transfer/TransferredRecord.h"

/// Reads records: only those that the file holds whole, each as RecordLayout reads it.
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

    /// Whether the latest failure was the file's: too short, another header, a record that no journal writes, or bytes
    /// that could not be read. Any other failure is the disk's, and leaves its reason in GetLastError.
    bool IsDamaged() const { return m_damaged; }

protected:
    /// Finds the records that lie whole from `start` on: each one that a journal writes, up to the trailer or to the
    /// damage, but for the last before the damage where a wrong length of it could have led there. Those are the ones
    /// to read. False when the file cannot be read.
    bool Survey(std::uint64_t start, DWORD lastCount);

    /// Whether the file would read so if it were whole but for one wrong length in the last of the `places` places
    /// read, which begins at `begin`: the count at the end, `lastCount`, then tells how many places follow it, and
    /// those read one after another from somewhere after its beginning up to the count. Then that place is left out;
    /// under any other damage it is whole.
    bool MayHaveBeenMisread(std::uint64_t begin, DWORD places, DWORD lastCount);

    /// Answers false, as the read that found the damage does.
    bool MarkDamaged();

    std::uint64_t m_size = 0;  ///< of the file, when it was opened

private:
    bool Unpack(const std::optional<EmbeddedFile>& embedded, TemporaryFile& file, std::u16string_view pathInUse);

    std::uint64_t m_next = 0;  ///< where the next record to read begins
    std::uint64_t m_end = 0;   ///< where the last one ends
    bool m_whole = false;
    bool m_damaged = false;
};
