/*
 * Registers a bitmap's name with the cache at construction, but fetches the handle only when it is
 * first asked for.
 */
#include "ui/skin/SkinImage.h"

#include "ui/skin/BitmapCache.h"

SkinBitmap::SkinBitmap(std::u16string name) : m_name(std::move(name)) {
    BitmapCache::Instance().Register(m_name);
}

HBITMAP SkinBitmap::Get() const {
    // A null result is not remembered, so the next call asks the cache again.
    if (!m_bitmap && IsNamed())
        m_bitmap = BitmapCache::Instance().GetBitmap(m_name);
    return m_bitmap;
}

void SkinImage::Load() const {
    bitmap.Get();
    mask.Get();
}
