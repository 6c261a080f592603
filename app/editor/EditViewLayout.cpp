// The form's controls and where they lie. The skin gives their sizes.

#include "app/MainWnd.h"
#include "app/editor/EditView.h"
#include "platform/graphics/Theme.h"
#include "ui/controls/BmpSeparator.h"
#include "ui/controls/BmpVLine.h"
#include "ui/drawing/Drawing.h"

namespace {

constexpr COLORREF kBackground = RGB(226, 226, 226);
constexpr COLORREF kProgressTrack = RGB(200, 200, 200);
constexpr int kGap = 6;
constexpr int kLineHeight = 20;
constexpr Edges kSectionMargins{kGap, 4, kGap, 4};
constexpr CellStyle kStretched{.flags = LayoutItem::kStretchWidth | LayoutItem::kStretchHeight};

/// The white ground of a box. It takes the size of what is laid over it.
CBmpBox& MakePanel(PageBuilder& page) {
    return page.Make<CBmpBox>({.shape = BoxSkin::Shape::Rounded, .outline = theme::kPaper, .fill = theme::kPaper});
}

/// An icon that says what `content` is, and a line between the two.
LayoutItem& Captioned(PageBuilder& page, std::u16string_view icon, const Edges& margins, LayoutItem& content) {
    auto& line = page.Make<CBmpVLine>({.rect = RECT::At(0, 0, 1, 0), .color = theme::kLine});
    return page.Row({.margins = margins, .spacing = 5},
                    {
                        Excluded(page.Cell(page.Take<CBmpImage>(icon))),
                        Excluded(page.Cell(line, {.padding = {-2, 0, 2, 0}, .flags = LayoutItem::kStretchHeight})),
                        content,
                    });
}

LayoutItem& TextRow(PageBuilder& page, std::u16string_view icon, std::u16string_view name, CBmpEditBox*& box) {
    LayoutItem& panel = page.Cell(MakePanel(page), kStretched);
    LayoutItem& text = page.Cell(
        page.Take(name, box),
        {.vertical = LayoutCell::Align::Center, .flags = LayoutItem::kFitHeight, .minimumHeight = kLineHeight});
    return page.Overlay(kSectionMargins, {panel, Captioned(page, icon, {4, 5, 6, 5}, text)});
}

/// Two buttons in one place, of which one is shown at a time.
LayoutItem& EitherOf(PageBuilder& page, CBmpButton& first, CBmpButton& second) {
    return page.Overlay({}, {page.Cell(first), page.Cell(second)});
}

}  // namespace

LayoutItem& EditView::BuildContent(PageBuilder& page) {
    const auto separator = [&]() -> auto& {
        return page.Cell(page.Copy<CBmpSeparator>(u"edit_hseparator"));
    };
    LayoutItem& form =
        page.Column({}, {
                            BuildHead(page),
                            separator(),
                            TextRow(page, u"edit_icon_tel", u"edit_editbox_tel", m_phoneBox),
                            separator(),
                            TextRow(page, u"edit_icon_adr", u"edit_editbox_add", m_addressBox),
                            separator(),
                            TextRow(page, u"edit_icon_not", u"edit_editbox_not", m_noteBox),
                            separator(),
                            BuildPosition(page),
                            separator(),
                            BuildCategories(page),
                            page.Cell(page.Take(u"edit_record_id", m_recordIdLabel), {.padding = {5, 3, 5, 3}}),
                        });

    for (CBmpEditBox* box : {m_nameBox, m_phoneBox, m_addressBox, m_noteBox})
        box->SetListener(this);
    m_addressBox->SetMultiLine(true);
    m_noteBox->SetMultiLine(true);
    return form;
}

LayoutItem& EditView::BuildHead(PageBuilder& page) {
    constexpr int kProgressHeight = 4;
    LayoutItem& name =
        page.Overlay({}, {page.Cell(MakePanel(page), kStretched),
                          page.Cell(page.Take(u"edit_editbox_nam", m_nameBox), {.padding = {6, 2, 4, 2}})});
    LayoutItem& buttons = BuildVoiceButtons(page);
    m_progress = &page.Make<CBmpProgressBar>({.rect = RECT::At(0, 0, buttons.GetWidth(), kProgressHeight),
                                              .barColor = theme::kAccent,
                                              .trackColor = kProgressTrack});
    return page.Row({.margins = {kGap, kGap, kGap, 5}, .spacing = kGap},
                    {page.Column({.spacing = kGap}, {name, buttons, page.Cell(*m_progress)}), BuildPhoto(page)});
}

LayoutItem& EditView::BuildVoiceButtons(PageBuilder& page) {
    page.Take(u"edit_delete_btn", m_deleteButton);
    page.Take(u"edit_rec_btn", m_recordButton);
    page.Take(u"edit_stop_btn", m_stopButton);
    page.Take(u"edit_play_btn", m_playButton);
    page.Take(u"edit_pause_btn", m_pauseButton);
    return page.Row({.spacing = kGap}, {page.Cell(*m_deleteButton), EitherOf(page, *m_recordButton, *m_stopButton),
                                        EitherOf(page, *m_pauseButton, *m_playButton)});
}

LayoutItem& EditView::BuildPhoto(PageBuilder& page) {
    LayoutItem& photo = page.Overlay({}, {
                                             page.Cell(page.Take(u"edit_photo_frame", m_photoButton)),
                                             page.Cell(page.Take(u"edit_photo_thumb", m_picture)),
                                             page.Cell(page.Take<CBmpImage>(u"edit_photo_thumb_mask")),
                                         });
    m_picture->SetFill(true);
    return photo;
}

LayoutItem& EditView::BuildPosition(PageBuilder& page) {
    m_positionPanel = &MakePanel(page);
    m_positionPanel->SetBlocksPen(true);
    LayoutItem& lines =
        page.Overlay({}, {page.Column({.spacing = 3}, {m_latitude.Build(page, *this), m_longitude.Build(page, *this)}),
                          page.Cell(page.Take(u"edit_geo_updating", m_searchingLabel))});
    m_searchingLabel->SetTextFromResource(IDS_SEARCHING);

    LayoutItem& block = page.Overlay(
        {}, {page.Cell(*m_positionPanel, kStretched), Captioned(page, u"edit_icon_geo", {4, 5, 5, 5}, lines)});
    return page.Row({.margins = kSectionMargins, .spacing = 4}, {block, BuildPositionButtons(page)});
}

LayoutItem& EditView::BuildPositionButtons(PageBuilder& page) {
    LayoutItem& gps = page.Cell(page.Take(u"edit_gps_btn", m_gpsButton));
    if (!m_main.HasMapProgram())
        return gps;
    return page.Column({.spacing = 3}, {gps, page.Cell(page.Take(u"edit_map_btn", m_mapButton))});
}

LayoutItem& EditView::BuildCategories(PageBuilder& page) {
    const auto choice = [&](VG_CATEGORY category) -> auto& {
        auto& [normal, selected] = m_categoryButtons[category];
        page.Take(Format(u"edit_%s_btn", kCategoryTags[category]), normal);
        page.Take(Format(u"edit_%s_sel_btn", kCategoryTags[category]), selected);
        return EitherOf(page, *normal, *selected);
    };
    return page.Column(
        {}, {
                page.Cell(page.Take(u"edit_category", m_categoryLabel), {.padding = {8, 0, 5, 0}}),
                page.Row({.margins = {3, 0, 3, 0}, .spacing = 1},
                         {choice(VG_CATEGORY_FAVORITE), choice(VG_CATEGORY_SHOPPING), choice(VG_CATEGORY_DINING),
                          choice(VG_CATEGORY_LEISURE), choice(VG_CATEGORY_OTHERS)}),
            });
}

void EditView::DrawBackground(HDC dc, const RECT& area) {
    FillSolidRect(dc, area, kBackground);
}
