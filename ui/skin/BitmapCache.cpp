#include "ui/skin/BitmapCache.h"

#include "platform/base/Text.h"
#include "ui/util/ObjectBase.h"

namespace {

/// The records are ordered by hash, then by name.
auto ComparedTo(std::u16string_view name) {
    return [name, hash = HashString(name)](const auto& record) {
        if (record->hash != hash)
            return record->hash < hash ? -1 : 1;
        return CompareNoCase(record->name, name);
    };
}

}  // namespace

BitmapCache& BitmapCache::Instance() {
    static BitmapCache cache;
    return cache;
}

void BitmapCache::Register(std::u16string_view name) {
    const auto compare = ComparedTo(name);
    if (!name.empty() && m_records.BinarySearch(compare) == m_records.end())
        m_records.InsertSorted(std::make_unique<Record>(HashString(name), std::u16string(name)), compare);
}

HBITMAP BitmapCache::GetBitmap(std::u16string_view name) {
    const auto found = m_records.BinarySearch(ComparedTo(name));
    if (found == m_records.end())
        return nullptr;
    Record& record = **found;
    if (!record.bitmap)
        record.bitmap.reset(SHLoadDIBitmap(kSkinFolder + record.name));
    return record.bitmap.get();
}
