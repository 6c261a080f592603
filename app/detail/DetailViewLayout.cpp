// The detail screen's rows and its bar of buttons.

#include "app/detail/DetailView.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpSeparator.h"

namespace {

constexpr int kMinRowHeight = 34;

/// Its row grows with the text.
LayoutItem& TextCell(PageBuilder& page, CBmpLabel& label, const Edges& padding, LayoutCell::Align vertical) {
    label.SetWordWrap(true);
    // The height follows the text but has a floor of 34, so that a row with a short or empty text
    // does not collapse.
    return page.Cell(label, {padding, vertical, LayoutItem::kFitHeight, kMinRowHeight});
}

// One icon with its text beside it. The caller has already taken the label from the skin, which
// also stores the pointer that LoadRecordData fills later.
LayoutItem& TextRow(PageBuilder& page, std::u16string_view icon, CBmpLabel& label) {
    // With this padding a wrapped text begins on the same line as a short one.
    return page.Row({.margins = {3, 0, 3, 0}, .spacing = 3},
                    {
                        Excluded(page.Cell(page.Take<CBmpImage>(icon), {.padding = {0, 5, 0, 0}})),
                        TextCell(page, label, {0, 8, 0, 8}, LayoutCell::Align::Center),
                    });
}

}  // namespace

LayoutItem& DetailView::BuildContent(PageBuilder& page) {
    // A copy is made on each call because the one separator of the skin is needed four times, and
    // each place in the column needs a control of its own. The return type auto& hands on the
    // reference instead of copying the cell.
    const auto separator = [&]() -> auto& {
        return page.Cell(page.Copy<CBmpSeparator>(u"detail_hseparator"));
    };

    auto& paper = page.Take<CBmpColorBlock>(u"detail_cb_white_screen");
    LayoutItem& rows = page.Column({.margins = {10, 1, 10, 1}, .spacing = 2},
                                   {
                                       BuildHeading(page),
                                       page.Cell(page.Take(u"detail_cell_date", m_date), {.padding = {30, 0, 5, 0}}),
                                       separator(),
                                       TextRow(page, u"detail_icon_phone", page.Take(u"detail_cell_phone", m_phone)),
                                       separator(),
                                       TextRow(page, u"detail_icon_addr", page.Take(u"detail_cell_addr", m_address)),
                                       separator(),
                                       TextRow(page, u"detail_icon_note", page.Take(u"detail_cell_note", m_note)),
                                       separator(),
                                       TextRow(page, u"detail_icon_geo", page.Take(u"detail_cell_geo", m_position)),
                                   });

    // Wrapped, it lies at the top of its label, next to the name.
    m_date->SetWordWrap(true);

    // The top edge of the button bar ends the area for the record: paper and viewport both stop
    // there. With the bar at 560, for example, the viewport reaches from 0 to 560, and longer
    // content has to be scrolled.
    const int barTop = page.Take<CBmpImage>(u"detail_button_bk").GetY();
    paper.SetHeight(barTop);
    SetViewport(RECT::At(paper.GetX(), 0, paper.GetWidth(), barTop));
    BuildButtons(page);
    return rows;
}

// The category icons are laid over one another, so they take up a single place beside the name;
// ShowCategoryIcon later leaves one of them visible.
LayoutItem& DetailView::BuildHeading(PageBuilder& page) {
    const auto icon = [&](VG_CATEGORY category) -> auto& {
        // The pointer is stored under the category's own value, the same index that
        // ShowCategoryIcon uses. A new category needs its tag in kCategoryTags as well as a place
        // in the overlay below.
        return page.Cell(page.Take(Format(u"detail_icon_%s", kCategoryTags[category]), m_categoryIcons[category]),
                         {.padding = {0, 2, 0, 0}});
    };
    LayoutItem& icons =
        page.Overlay({}, {icon(VG_CATEGORY_FAVORITE), icon(VG_CATEGORY_SHOPPING), icon(VG_CATEGORY_DINING),
                          icon(VG_CATEGORY_LEISURE), icon(VG_CATEGORY_OTHERS)});
    LayoutItem& name = TextCell(page, page.Take(u"detail_cell_name", m_name), {-2, 3, 0, 0}, LayoutCell::Align::Near);
    return page.Row({.margins = {3, 4, 0, 0}, .spacing = 5}, {Excluded(icons), name});
}

// The buttons are taken from the skin but put in no cell, so they are not part of the rows. The
// stored pointers are what OnButtonClick compares against, so a button missing here would not be
// recognised.
void DetailView::BuildButtons(PageBuilder& page) {
    page.Take(u"detail_call", m_callButton);
    page.Take(u"detail_navi", m_navigateButton);
    page.Take(u"detail_map", m_mapButton);
    page.Take(u"detail_play", m_playButton);
    page.Take(u"detail_pause", m_pauseButton);
    page.Take(u"detail_edit", m_editButton);
}
