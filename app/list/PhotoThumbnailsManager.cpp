#include "app/list/PhotoThumbnailsManager.h"

#include "app/caps/VestigaPhoto.h"
#include "ui/util/DebugLog.h"

bool PhotoThumbnailsManager::Init(CVestigaMgr& records, int slotCount, SIZE size) {
    m_records = &records;
    m_size = size;
    m_slots = std::vector<Slot>(slotCount);
    for (Slot& slot : m_slots) {
        slot.bitmap.reset(CreateDIBSection({size.cx, -size.cy, 16}, &slot.pixels));
        if (!slot.bitmap) {
            LogFailure();
            m_slots.clear();
            return false;
        }
    }
    return true;
}

void PhotoThumbnailsManager::SetCenter(int index) {
    if (m_slots.empty())
        return;
    const int count = m_records->GetCount();
    if (index < 0 || index >= count) {
        LogFailure(index);
        LogFailure(count);
        return;
    }
    m_center = m_forward = index;
    m_backward = index - 1;

    const int slots = int(m_slots.size());
    const int width = std::min(slots, count);
    m_windowEnd = std::clamp(index + slots / 2, width, count);
    m_windowStart = m_windowEnd - width - 1;
}

int PhotoThumbnailsManager::TakeNextIndex() {
    const bool backwardLags = m_center - 1 - m_backward < m_forward - m_center;
    const bool goBackward = m_backward > m_windowStart && (backwardLags || m_forward >= m_windowEnd);
    return goBackward ? m_backward-- : m_forward++;
}

std::optional<int> PhotoThumbnailsManager::LoadNext() {
    while (GetRemaining() > 0) {
        const int index = TakeNextIndex();
        const CVestigaItem* record = m_records->GetItem(index);
        if (!record) {
            LogFailure(index);
            break;
        }
        if (Load(index, *record))
            return index;
    }
    return std::nullopt;
}

void PhotoThumbnailsManager::LoadRange(int first, int last) {
    if (m_slots.empty())
        return;
    for (int index = first; index <= std::min(last, m_records->GetCount() - 1); ++index) {
        if (const CVestigaItem* record = m_records->GetItem(index))
            Load(index, *record);
    }
}

bool PhotoThumbnailsManager::Load(int index, const CVestigaItem& record) {
    Slot& slot = m_slots[index % m_slots.size()];
    if (slot.Holds(index, record))
        return false;
    slot.index = index;
    slot.recordId = record.GetUID();
    slot.valid = GetVestigaPhotoThumbnail(record.GetThumbnailPath(), m_size.cx, m_size.cy, slot.pixels);
    if (!slot.valid) {
        LogFailure(index);
        LogFailure(record.GetThumbnailPath());
    }
    return true;
}

HBITMAP PhotoThumbnailsManager::GetThumbnail(int index) const {
    const CVestigaItem* record = m_slots.empty() ? nullptr : m_records->GetItem(index);
    if (!record)
        return nullptr;
    const Slot& slot = m_slots[index % m_slots.size()];
    if (slot.Holds(index, *record) && slot.valid)
        return slot.bitmap.get();
    DebugLog(u"No thumbnail for row %d.", index);
    return nullptr;
}

void PhotoThumbnailsManager::Invalidate(UINT recordId) {
    for (Slot& slot : m_slots) {
        if (slot.recordId == recordId) {
            slot.index = kNoRow;
            slot.recordId = 0;
        }
    }
}
