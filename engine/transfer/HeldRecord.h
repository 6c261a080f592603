#pragma once

#include <memory>

#include "engine/Folders.h"
#include "engine/transfer/TransferredRecord.h"

/// An imported record that waits for the word to replace the stored one with the same create time.
class HeldRecord {
public:
    /// Of its files, in the data folder. An open that finds them while no import runs removes them.
    static constexpr std::u16string_view kPhotoName = u"held.jpg", kVoiceName = u"held.amr";

    /// Only one can be held at a time. Null on failure.
    static std::unique_ptr<HeldRecord> Hold(TransferredRecord record, int index, UINT storedUid) {
        // Records that were exported within one second unpack to the same names, so the files must get out of the way.
        const std::u16string folder(kDataFolder);
        if (!record.photo.MoveTo(folder + std::u16string(kPhotoName)) ||
            !record.voice.MoveTo(folder + std::u16string(kVoiceName)))
            return nullptr;
        return std::make_unique<HeldRecord>(std::move(record), index, storedUid);
    }

    HeldRecord(TransferredRecord record, int index, UINT storedUid)
        : m_record(std::move(record)), m_index(index), m_storedUid(storedUid) {}

    VestigaItemStruct GetFields() const { return m_record.GetFields(); }
    int GetIndex() const { return m_index; }
    UINT GetStoredUID() const { return m_storedUid; }

private:
    TransferredRecord m_record;
    int m_index;
    UINT m_storedUid;
};
