#include "app/page/PageBuilder.h"

namespace {

LayoutItem& Fill(LayoutBox& box, const Edges& margins, PageBuilder::Children children) {
    box.SetMargins(margins);
    for (LayoutItem& child : children)
        box.Add(child);
    return box;
}

LayoutItem& LineUp(LinearLayout& box, const BoxStyle& style, PageBuilder::Children children) {
    box.SetSpacing(style.spacing);
    return Fill(box, style.margins, children);
}

}  // namespace

LayoutItem& PageBuilder::Cell(CBmpBase& control, const CellStyle& style) {
    auto& cell = NewItem<LayoutCell>();
    cell.SetPadding(style.padding);
    cell.SetAlignment(LayoutCell::Align::Near, style.vertical);
    cell.SetFlags(style.flags);
    cell.SetMinimumHeight(style.minimumHeight);
    cell.Attach(&control);
    return cell;
}

LayoutItem& PageBuilder::Row(const BoxStyle& style, Children children) {
    return LineUp(NewItem<HBoxLayout>(), style, children);
}

LayoutItem& PageBuilder::Column(const BoxStyle& style, Children children) {
    return LineUp(NewItem<VBoxLayout>(), style, children);
}

LayoutItem& PageBuilder::Overlay(const Edges& margins, Children children) {
    return Fill(NewItem<OverlayLayout>(), margins, children);
}

LayoutItem& Excluded(LayoutItem& item) {
    item.SetExcluded(true);
    return item;
}
