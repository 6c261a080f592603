#pragma once

#include <optional>
#include <vector>

#include "engine/VestigaMgr.h"
#include "platform/graphics/Gdi.h"

/// The thumbnails of the rows around one row of the record list, in a ring of bitmaps that are made once. A slot is
/// known by both index and record id, so after a reload of the list the ones that moved are simply loaded again.
class PhotoThumbnailsManager {
public:
    /// After a failure there are no thumbnails, and nothing to load.
    bool Init(CVestigaMgr& records, int slotCount, SIZE size);

    /// Starts loading afresh, outward from this row.
    void SetCenter(int index);

    /// Decodes the nearest thumbnail that is missing, and answers its row.
    std::optional<int> LoadNext();
    void LoadRange(int first, int last);

    /// How many rows of the window LoadNext has yet to look at.
    int GetRemaining() const { return (m_windowEnd - m_forward) + (m_backward - m_windowStart); }

    /// Null while it is not loaded, and for a photo that cannot be decoded.
    HBITMAP GetThumbnail(int index) const;

    void Invalidate(UINT recordId);

private:
    static constexpr int kNoRow = -1;

    struct Slot {
        UniqueBitmap bitmap;
        void* pixels = nullptr;
        int index = kNoRow;
        UINT recordId = 0;
        bool valid = false;

        bool Holds(int row, const CVestigaItem& record) const { return index == row && recordId == record.GetUID(); }
    };

    int TakeNextIndex();

    /// False when the slot holds that record already.
    bool Load(int index, const CVestigaItem& record);

    CVestigaMgr* m_records = nullptr;
    std::vector<Slot> m_slots;
    SIZE m_size{};

    // The window lies strictly between its start and its end.
    int m_windowStart = -1;
    int m_backward = -1;
    int m_center = 0;
    int m_forward = 0;
    int m_windowEnd = 0;
};
