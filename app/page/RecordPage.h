#pragma once

#include <array>
#include <optional>

#include "app/ResourceIds.h"
#include "app/page/PageBuilder.h"
#include "engine/VestigaItem.h"
#include "ui/scrolling/AcScrollView.h"

class MainWnd;

/// As the skins' control names spell them, in the order of VG_CATEGORY.
inline constexpr std::array kCategoryTags{u"favorite", u"shopping", u"dining", u"leisure", u"others"};

/// A stored record may have any number for a category.
constexpr VG_CATEGORY ShownCategory(VG_CATEGORY category) {
    return category >= VG_CATEGORY_FAVORITE && category < VG_CATEGORY_OTHERS ? category : VG_CATEGORY_OTHERS;
}

/// What the detail screen and the editor share: one record, on a page that scrolls.
class RecordPage : public AcScrollView {
public:
    bool BuildControl(BmpBuilder& builder) final;

    void OnViewShow() override;
    void OnViewHide() override;
    void Draw(HDC dc, const RECT& paintRect) final;

    /// Enter is kept from the buttons.
    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;

protected:
    RecordPage(MainWnd& main, MenuBarId menu, SipButton sipButton)
        : m_main(main), m_menu(menu), m_sipButton(sipButton) {}

    /// Has the main window read the page's skin with `readSkin`, and builds the page, unless that is done.
    bool EnsureBuilt(bool (MainWnd::*readSkin)());

    /// Sets m_record, from the manager's list or else from the database. It is empty afterwards when neither has it.
    bool FindRecord(UINT recordId);

    /// Plays or resumes a voice note. At its end the page gets OnViewMessage.
    bool StartPlayback(std::u16string_view path);

    const LayoutItem& GetContent() const { return *m_content; }
    void ScrollTo(int position);
    void KeepScrollInRange();

    MainWnd& m_main;

    /// A copy, since the manager's own records last only until its next reload.
    std::optional<CVestigaItem> m_record;

private:
    /// Answers the part of the page that scrolls.
    virtual LayoutItem& BuildContent(PageBuilder& page) = 0;
    virtual void DrawBackground(HDC, const RECT& /*area*/) {}

    const MenuBarId m_menu;
    const SipButton m_sipButton;
    LayoutItems m_layout;
    LayoutItem* m_content = nullptr;
};
