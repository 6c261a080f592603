#pragma once

#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpSeparator.h"

/// One row of a list while it is drawn from the skin's templates. A template's place in the skin is its place within
/// the row, and one that is missing draws nothing.
struct ListRow {
    void DrawBackground(const CBmpListView& list, const CBmpImage* selection, const CBmpSeparator* separator) const;
    void Draw(const CBmpImage* image) const;
    void Draw(const CBmpLabel* style, std::u16string_view text) const;

    HDC dc;
    int index;
    RECT rect;
    bool selected;
};
