#pragma once

#include "app/list/PhotoThumbnailsManager.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpSeparator.h"
#include "ui/core/AcView.h"

class MainWnd;

/// The records of one category. Their thumbnails are decoded one with each tick of a timer, the nearest first.
class ListView : public AcView {
public:
    explicit ListView(MainWnd& main) : m_main(main) {}

    /// Before each push.
    bool Setup(VG_CATEGORY category, int sortOrder);

    /// Selects that record when the screen comes back to the top. False when it is not on the stack.
    bool SelectNewRecord(UINT recordId);

    /// For a record whose photo has changed.
    void InvalidateThumbnail(UINT recordId) { m_thumbnails.Invalidate(recordId); }

    std::u16string_view GetName() const override { return u"ListView"; }
    bool BuildControl(BmpBuilder& builder) override;

    void OnActivate(AcView* previous) override;
    void OnViewShow() override;
    void OnViewHide() override;

    void DrawListItem(HDC dc, int row, const RECT& rowRect, bool selected) override;
    void OnListItemClick(CBmpListView& list, int row) override;
    void OnAnimationEnd(IAnimation& animation) override;
    void OnTransitionEnd(Transition transition) override;

    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnLButtonUp(POINT pen) override;
    bool OnTimer(UINT id) override;
    void OnLeftSoftKey() override;
    void OnCommand(UINT id) override;

private:
    struct TextStyles {
        CBmpLabel* name = nullptr;
        CBmpLabel* address = nullptr;
        CBmpLabel* date = nullptr;
    };

    static TextStyles FindTextStyles(const BmpBuilder& builder, std::u16string_view suffix);
    void BuildEmptyLabel(const BmpBuilder& builder);

    CVestigaMgr& Records() const;
    std::u16string DateText(const CVestigaItem& record) const;
    bool IsRowVisible(int row) const;

    void ShowRecords();
    void ScrollToTop();
    void SelectRecord(UINT recordId);
    void UpdateMenu();

    void LoadVisibleThumbnails();
    void CenterThumbnails();
    void ScheduleThumbnail();
    void LoadNextThumbnail();

    void CreateRecord();
    void DeleteSelectedRecord();
    void Sort(int sortOrder);

    MainWnd& m_main;
    PhotoThumbnailsManager m_thumbnails;
    UINT m_pendingSelection = 0;

    CBmpListView* m_list = nullptr;  ///< there is one once the screen is built
    CBmpLabel* m_emptyLabel = nullptr;
    CBmpImage* m_selection = nullptr;
    CBmpSeparator* m_separator = nullptr;
    CBmpImage* m_thumbnailBorder = nullptr;
    CBmpImage* m_thumbnail = nullptr;
    TextStyles m_normalStyles;
    TextStyles m_selectedStyles;
};
