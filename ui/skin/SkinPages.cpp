/*
 * Lists, as constant tables, which controls of which kind belong to each screen, and turns a kind
 * into the tag of the element that holds its controls. A page gives its own tag, one or two file
 * names and its groups; the message box has groups alone. The names are both what the skin files
 * must use and what lookups ask for, so a change here must be made in both places. The tables hold
 * vectors, which are filled during static initialization, so static initializers in other files
 * must not rely on them.
 */
#include "ui/skin/SkinPages.h"

using enum SkinGroup::Kind;

// The kind is the index, so the order here must be that of the enum: kSeparator is 3 and gives
// "hseparator". A kind added in the middle of the enum needs its tag at the same place in this
// array.
std::u16string_view SkinGroup::GetTag() const {
    constexpr std::u16string_view kTags[] = {u"text", u"button", u"icon", u"hseparator", u"colorblock", u"editbox"};
    return kTags[kind];
}

// This page has no fileWithMap, which stays empty. The header's extern declaration is what makes a
// constant like this one visible to other files, so a new page needs a line there too. Each name
// starts with its page's tag, which keeps names apart in the builder's single list of controls.
// Five of the category icons have a "_sel" twin; category_icon_all has none.
const SkinPage kCategoryPage{
    .tag = u"category",
    .file = u"vg_skin_cv_p.xml",
    .groups =
        {
            {kIcon,
             {u"category_icon_all", u"category_icon_favorite", u"category_icon_shopping", u"category_icon_dining",
              u"category_icon_leisure", u"category_icon_others", u"category_selitem_bk", u"category_icon_favorite_sel",
              u"category_icon_shopping_sel", u"category_icon_dining_sel", u"category_icon_leisure_sel",
              u"category_icon_others_sel"}},
            {kSeparator, {u"category_separator"}},
            {kText, {u"category_item", u"category_item_sel", u"category_text_processing", u"category_text_percentage"}},
            {kColorBlock, {u"category_cb_gray_screen"}},
        },
};

// The name, address and date texts each have a "_sel" twin, which is a control of its own with its
// own place, colour and font. This page too has a single file.
const SkinPage kListPage{
    .tag = u"list",
    .file = u"vg_skin_lv_p.xml",
    .groups =
        {
            {kText,
             {u"list_text_name", u"list_text_address", u"list_text_date", u"list_text_name_sel",
              u"list_text_address_sel", u"list_text_date_sel", u"list_emptylist"}},
            {kIcon, {u"list_icon_thumb_border", u"list_icon_default_thumb", u"list_selitem_bk"}},
            {kSeparator, {u"list_separator"}},
        },
};

// Both files share this one list of groups. A control that just one of them describes therefore
// exists in either variant, and code may look it up without asking which file was read.
const SkinPage kDetailPage{
    .tag = u"detail",
    .file = u"vg_skin_dv_p.xml",
    .fileWithMap = u"vg_skin_dv2_p.xml",
    .groups =
        {
            {kText,
             {u"detail_cell_name", u"detail_cell_date", u"detail_cell_phone", u"detail_cell_geo", u"detail_cell_addr",
              u"detail_cell_note"}},
            {kButton, {u"detail_call", u"detail_navi", u"detail_map", u"detail_play", u"detail_pause", u"detail_edit"}},
            {kIcon,
             {u"detail_background_left", u"detail_background_right", u"detail_button_bk", u"detail_icon_phone",
              u"detail_icon_geo", u"detail_icon_addr", u"detail_icon_note", u"detail_icon_favorite",
              u"detail_icon_shopping", u"detail_icon_dining", u"detail_icon_leisure", u"detail_icon_others"}},
            {kSeparator, {u"detail_hseparator"}},
            {kColorBlock, {u"detail_cb_white_screen"}},
        },
};

// The names that end in "_2" repeat the d, m, s, p and direction texts and the d, m, s and p edit
// boxes as a second set; edit_geo_comma has no second. Texts, edit boxes and buttons with similar
// names are separate controls: edit_geo_s is a text, edit_editbox_geo_s an edit box and
// edit_geo_s_btn a button.
const SkinPage kEditPage{
    .tag = u"edit",
    .file = u"vg_skin_ev_p.xml",
    .fileWithMap = u"vg_skin_ev2_p.xml",
    .groups =
        {
            {kText,
             {u"edit_record_id", u"edit_category", u"edit_geo_d", u"edit_geo_m", u"edit_geo_s", u"edit_geo_p",
              u"edit_geo_direction", u"edit_geo_comma", u"edit_geo_d_2", u"edit_geo_m_2", u"edit_geo_s_2",
              u"edit_geo_p_2", u"edit_geo_direction_2", u"edit_geo_updating"}},
            {kIcon,
             {u"edit_photo_thumb", u"edit_photo_thumb_mask", u"edit_icon_tel", u"edit_icon_geo", u"edit_icon_adr",
              u"edit_icon_not", u"edit_geo_editcell_bg1", u"edit_geo_editcell_bg2"}},
            {kEditBox,
             {u"edit_editbox_nam", u"edit_editbox_tel", u"edit_editbox_not", u"edit_editbox_cat", u"edit_editbox_rat",
              u"edit_editbox_geo_d", u"edit_editbox_geo_m", u"edit_editbox_geo_s", u"edit_editbox_geo_p",
              u"edit_editbox_geo_d_2", u"edit_editbox_geo_m_2", u"edit_editbox_geo_s_2", u"edit_editbox_geo_p_2",
              u"edit_editbox_add"}},
            {kButton,
             {u"edit_photo_frame",     u"edit_delete_btn",       u"edit_rec_btn",          u"edit_stop_btn",
              u"edit_play_btn",        u"edit_pause_btn",        u"edit_gps_btn",          u"edit_map_btn",
              u"edit_favorite_btn",    u"edit_shopping_btn",     u"edit_dining_btn",       u"edit_leisure_btn",
              u"edit_others_btn",      u"edit_favorite_sel_btn", u"edit_shopping_sel_btn", u"edit_dining_sel_btn",
              u"edit_leisure_sel_btn", u"edit_others_sel_btn",   u"edit_geo_n_btn",        u"edit_geo_s_btn",
              u"edit_geo_e_btn",       u"edit_geo_w_btn"}},
            {kSeparator, {u"edit_hseparator"}},
        },
};

// The one page that sets hasMsgBoxWithMap. Its postcard_msgbox_bk is an ordinary icon of the page
// and does not come from kMsgBoxGroups, so it does not depend on that flag.
const SkinPage kPostcardPage{
    .tag = u"postcard",
    .file = u"vg_skin_pv_p.xml",
    .fileWithMap = u"vg_skin_pv2_p.xml",
    .groups =
        {
            {kText,
             {u"postcard_cell_name", u"postcard_cell_date", u"postcard_recording", u"postcard_progress_current",
              u"postcard_progress_rest"}},
            {kButton,
             {u"postcard_capture", u"postcard_gps", u"postcard_map", u"postcard_record", u"postcard_stop",
              u"postcard_edit", u"postcard_play", u"postcard_pause"}},
            {kIcon,
             {u"postcard_background", u"postcard_photo_frame", u"postcard_icon_gps", u"postcard_icon_gps_0",
              u"postcard_icon_gps_1", u"postcard_icon_gps_2", u"postcard_icon_gps_3", u"postcard_icon_gps_fix",
              u"postcard_icon_gps_unfix", u"postcard_recording_bk", u"postcard_progress_bk", u"postcard_msgbox_bk"}},
        },
    .hasMsgBoxWithMap = true,
};

// These groups have the same form as a page's, but no tag or file of their own.
const std::vector<SkinGroup> kMsgBoxGroups{
    {kText, {u"msgbox_title"}},
    {kButton, {u"msgbox_firstbtn", u"msgbox_secondbtn", u"msgbox_thirdbtn"}},
    {kIcon, {u"msgbox_bg_top", u"msgbox_bg_bottom"}},
};
