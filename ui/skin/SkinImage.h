#pragma once

#include <string>

#include "platform/graphics/Gdi.h"

/// A bitmap of the cache, fetched when it is first needed.
class SkinBitmap {
public:
    SkinBitmap() = default;
    explicit SkinBitmap(std::u16string name);

    bool IsNamed() const { return !m_name.empty(); }

    /// Null when it has no name or no file.
    HBITMAP Get() const;

private:
    std::u16string m_name;
    mutable HBITMAP m_bitmap = nullptr;
};

struct SkinImage {
    SkinBitmap bitmap;
    SkinBitmap mask;

    void Load() const;
};
