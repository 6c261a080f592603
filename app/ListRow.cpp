/*
 * Paints the parts of one list row, placing them relative to the row's rectangle and passing over
 * those that are null.
 */
#include "app/ListRow.h"

void ListRow::DrawBackground(const CBmpListView& list, const CBmpImage* selection,
                             const CBmpSeparator* separator) const {
    if (selected)
        Draw(selection);
    if (!separator)
        return;
    // One row of pixels above `bottom`, so that the line stays inside this row.
    separator->DrawAt(dc, {rect.left, rect.bottom - 1}, rect.Width());
    // A list that is pulled down past its start needs an upper edge.
    if (index == 0 && !selected && (rect.top != 0 || list.IsScrolling()))
        separator->DrawAt(dc, {rect.left, rect.top}, rect.Width());
}

void ListRow::Draw(const CBmpImage* image) const {
    // The control's own position serves as an offset: y 5 in a row whose top is 40 draws at 45.
    if (image)
        image->DrawAt(dc, {rect.left + image->GetX(), rect.top + image->GetY()});
}

void ListRow::Draw(const CBmpLabel* style, std::u16string_view text) const {
    if (style)
        style->DrawTextAt(text, dc, {rect.left + style->GetX(), rect.top + style->GetY()});
}
