#pragma once

#include "app/NoteRecording.h"
#include "app/Position.h"
#include "app/TempFiles.h"
#include "app/editor/CoordinateLine.h"
#include "app/editor/EntryRules.h"
#include "app/page/RecordPage.h"
#include "ui/controls/BmpBox.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpProgressBar.h"

/// The form in which a stored record is changed. Nothing reaches the record, or its files, before the form is saved.
class EditView : public RecordPage, private IEditBoxListener {
public:
    enum class Origin { StoredRecord, NewRecord };
    enum class GpsSearch { Off, Continue };

    explicit EditView(MainWnd& main) : RecordPage(main, IDR_EDIT_MENU, SipButton::Shown) {}

    /// One of these comes before each push. This one first stores a new record made from the picture.
    bool Setup(int sortOrder, std::u16string_view photo);
    bool SetupRecord(int sortOrder, UINT recordId, Origin origin, GpsSearch gpsSearch);

    /// From its activation until its cancel key minimises the window. Meanwhile a second start is turned away.
    bool IsShown() const { return m_shown; }

    std::u16string_view GetName() const override { return u"EditView"; }

    bool OnPushToViewStack(AcView* previousTop) override;
    void OnPopFromViewStack(AcView* newTop) override;
    void OnActivate(AcView* previous) override;
    void OnViewHide() override;

    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnLButtonDown(POINT pen, CBmpBase*& pressed) override;
    bool OnLButtonUp(POINT pen) override;
    void OnSip(const RECT& windowRect, const SIPINFO& panel) override;

    void OnButtonClick(CBmpBase& button) override;
    void OnRightSoftKey() override { Save(); }
    void OnCommand(UINT id) override;
    void OnCancel(HWND mainWindow) override;
    bool OnHelp() override;

    bool OnTimer(UINT id) override;
    void OnViewMessage(int code) override;
    void OnGPSFix(double latitude, double longitude) override;
    void OnGPSTimeout() override;
    void OnPickOnGMapsNotify(double latitude, double longitude) override;

private:
    enum class Voice { Idle, Recording, Playing };

    struct CategoryButtons {
        CBmpButton* normal = nullptr;
        CBmpButton* selected = nullptr;
    };

    // EditView.cpp
    void LoadRecordData();
    void SelectCategory(VG_CATEGORY category);
    void Finish();
    void Save();
    bool UpdateRecord();

    // EditViewLayout.cpp
    LayoutItem& BuildContent(PageBuilder& page) override;
    LayoutItem& BuildHead(PageBuilder& page);
    LayoutItem& BuildVoiceButtons(PageBuilder& page);
    LayoutItem& BuildPhoto(PageBuilder& page);
    LayoutItem& BuildPosition(PageBuilder& page);
    LayoutItem& BuildPositionButtons(PageBuilder& page);
    LayoutItem& BuildCategories(PageBuilder& page);
    void DrawBackground(HDC dc, const RECT& area) override;

    // EditViewEntry.cpp
    void OnEditBoxNavi(CBmpEditBox& box, UINT key) override;
    std::u16string FilterText(CBmpEditBox& box, std::u16string text) override;
    std::u16string FilterInput(CBmpEditBox& box, std::u16string text, int& caret) override;
    EntryKind KindOf(const CBmpEditBox& box);
    CBmpEditBox* NextBox(const CBmpEditBox& from, UINT key) const;
    CoordinateLine* LineOf(const CBmpEditBox* box);
    void EnterBox(CBmpEditBox& box);
    void ScrollActiveBoxIntoView();

    // EditViewPhoto.cpp
    UINT StoreNewRecord(std::u16string_view name, Position position);
    void PickPhoto();
    bool LoadThumbnail(std::u16string_view photo);
    void DestroyThumbnail();

    // EditViewVoice.cpp
    void RecordVoice();
    void ContinueRecording();
    void StopRecording();
    void TakeRecording();
    void PlayVoice();
    void ContinuePlayback();
    void PauseVoice();
    void StopVoice();
    void OnPlaybackEnd();
    void DeleteVoice();
    void SetVoiceState(Voice voice);
    void UpdatePlayButton();
    void ShowProgress(DWORD position, DWORD range);
    void ClearProgress() { ShowProgress(0, 1); }

    // EditViewPosition.cpp
    void ShowPosition(Position position);
    GeoCode_DMS ReadPositionBoxes() const;
    Position GetEnteredPosition() const;
    void StartGpsSearch();
    void SetSearching(bool searching);
    void PickOnMap();

    Origin m_origin = Origin::StoredRecord;
    GpsSearch m_gpsSearch = GpsSearch::Off;
    bool m_shown = false;
    bool m_inputPanelShown = false;

    // What the form holds besides the texts of its boxes.
    VG_CATEGORY m_category = VG_CATEGORY_FAVORITE;
    Position m_position;  ///< as it was put into the boxes
    std::u16string m_photoPath;
    std::u16string m_voicePath;  ///< empty for no note
    UniqueBitmap m_thumbnail;

    Voice m_voice = Voice::Idle;
    NoteRecording m_recording{m_main, kDraftVoicePath};

    CBmpEditBox* m_nameBox = nullptr;
    CBmpEditBox* m_phoneBox = nullptr;
    CBmpEditBox* m_addressBox = nullptr;
    CBmpEditBox* m_noteBox = nullptr;

    CBmpButton* m_photoButton = nullptr;
    CBmpImage* m_picture = nullptr;

    CBmpButton* m_deleteButton = nullptr;
    CBmpButton* m_recordButton = nullptr;
    CBmpButton* m_stopButton = nullptr;
    CBmpButton* m_playButton = nullptr;
    CBmpButton* m_pauseButton = nullptr;
    CBmpProgressBar* m_progress = nullptr;

    CBmpBox* m_positionPanel = nullptr;
    CoordinateLine m_latitude{u"", {GEO_NORTH, u"edit_geo_n_btn"}, {GEO_SOUTH, u"edit_geo_s_btn"}};
    CoordinateLine m_longitude{u"_2", {GEO_EAST, u"edit_geo_e_btn"}, {GEO_WEST, u"edit_geo_w_btn"}};
    CBmpLabel* m_searchingLabel = nullptr;
    CBmpButton* m_gpsButton = nullptr;
    CBmpButton* m_mapButton = nullptr;  ///< null without the map program

    CBmpLabel* m_categoryLabel = nullptr;
    std::array<CategoryButtons, kCategoryTags.size()> m_categoryButtons{};
    CBmpLabel* m_recordIdLabel = nullptr;
};
