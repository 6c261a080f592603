#pragma once

#include "engine/VestigaTypes.h"
#include "engine/transfer/TransferFile.h"

/// Writes records.
class CTransferWriter : public CTransferFile {
public:
    bool Open(std::u16string_view path) override;
    /// True when all that was put is on the disk. So it fails once a record has failed.
    bool Close() override;
    /// Closes and deletes the file.
    bool Cancel() override;

    /// Embeds the files that the two paths name.
    bool PutRecord(const VestigaItemStruct& fields);

protected:
    bool Put(const auto& number) { return PutBytes(&number, sizeof number); }

private:
    bool PutBytes(const void* data, std::size_t size);
    bool PutText(std::u16string_view text);
    bool PutFile(std::u16string_view path, std::u16string_view role);

    bool m_whole = false;
};
