#pragma once

#include "app/page/RecordPage.h"
#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"

/// Shows one record, above a bar of the things that can be done with it.
class DetailView : public RecordPage {
public:
    explicit DetailView(MainWnd& main) : RecordPage(main, IDR_DETAIL_MENU, SipButton::Hidden) {}

    /// Before each push. Where the two disagree, the index into the manager's list holds.
    bool Setup(int index, UINT recordId);

    /// After the push: the home screen is told when the user leaves.
    void MarkStartedByShell() { m_startedByShell = true; }

    std::u16string_view GetName() const override { return u"DetailView"; }

    bool OnPushToViewStack(AcView* previousTop) override;
    void OnActivate(AcView* previous) override;
    void OnViewShow() override;
    void OnViewHide() override;

    void OnButtonClick(CBmpBase& button) override;
    void OnLeftSoftKey() override;
    void OnCommand(UINT id) override;
    bool OnHelp() override;
    void OnViewMessage(int code) override;

private:
    enum class Voice { Silent, Playing };

    // DetailViewLayout.cpp
    LayoutItem& BuildContent(PageBuilder& page) override;
    LayoutItem& BuildHeading(PageBuilder& page);
    void BuildButtons(PageBuilder& page);

    // DetailView.cpp
    void LoadRecordData();
    std::u16string CreateTimeText(const CVestigaItem& record) const;
    void ShowCategoryIcon(VG_CATEGORY category);
    void UpdateButtons();
    void UpdatePlayButton();
    bool HasRecord(SourceLine where = {}) const;

    void Call();
    void ShowOnMap();
    void Edit();
    void Delete();
    void SendSMS();
    void SendMMS();
    void SendEMail();

    void PlayVoice();
    void PauseVoice();
    void StopVoice();
    void ShowVoiceButton(Voice voice);

    int m_index = 0;
    UINT m_recordId = 0;
    bool m_startedByShell = false;

    std::array<CBmpImage*, kCategoryTags.size()> m_categoryIcons{};
    CBmpLabel* m_name = nullptr;
    CBmpLabel* m_date = nullptr;
    CBmpLabel* m_phone = nullptr;
    CBmpLabel* m_address = nullptr;
    CBmpLabel* m_note = nullptr;
    CBmpLabel* m_position = nullptr;

    CBmpButton* m_callButton = nullptr;
    CBmpButton* m_navigateButton = nullptr;
    CBmpButton* m_mapButton = nullptr;
    CBmpButton* m_playButton = nullptr;
    CBmpButton* m_pauseButton = nullptr;
    CBmpButton* m_editButton = nullptr;
};
