#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Gdi.h"
#include "ui/util/PtrList.h"

inline constexpr WCHAR kSkinFolder[] = u"\\Windows\\";

/// The skin's bitmaps by file name. Each is loaded on first use and stays until the program ends.
class BitmapCache {
public:
    static BitmapCache& Instance();

    void Register(std::u16string_view name);

    /// Null for a name that is not registered, and for a file that cannot be loaded; that is tried again next time.
    HBITMAP GetBitmap(std::u16string_view name);

private:
    struct Record {
        int hash;
        std::u16string name;
        UniqueBitmap bitmap;
    };

    PtrList<std::unique_ptr<Record>> m_records;
};
