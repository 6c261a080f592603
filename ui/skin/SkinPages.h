#pragma once

// Which controls each screen's skin file describes.

#include <string_view>
#include <vector>

/// The controls of one kind. They lie in an element that is named after the kind, each in one that bears its own name.
struct SkinGroup {
    enum Kind { kText, kButton, kIcon, kSeparator, kColorBlock, kEditBox };

    std::u16string_view GetTag() const;

    Kind kind;
    std::vector<std::u16string_view> names;
};

struct SkinPage {
    std::u16string_view tag;
    std::u16string_view file;
    std::u16string_view fileWithMap;
    std::vector<SkinGroup> groups;
    bool hasMsgBoxWithMap = false;
};

extern const SkinPage kCategoryPage;
extern const SkinPage kListPage;
extern const SkinPage kDetailPage;
extern const SkinPage kEditPage;
extern const SkinPage kPostcardPage;
extern const std::vector<SkinGroup> kMsgBoxGroups;
