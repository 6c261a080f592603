#pragma once

#include <array>
#include <string>

#include "app/NoteRecording.h"
#include "app/Position.h"
#include "app/TempFiles.h"
#include "engine/VestigaTypes.h"
#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpMsgBox.h"
#include "ui/controls/BmpProgressBar.h"
#include "ui/core/AcView.h"

class MainWnd;

/// Makes a new record: a photo, the position, a name after the place and, if the user likes, a voice note.
class PostcardView : public AcView {
public:
    explicit PostcardView(MainWnd& main) : m_main(main) {}

    /// From before the photo is taken until the screen is left.
    bool IsCreatingRecord() const { return m_creatingRecord; }
    void SetCreatingRecord(bool creating) { m_creatingRecord = creating; }

    /// Serves the window's messages until the camera answers. False when there is no new photo.
    bool CameraCapture();
    bool IsCapturing() const { return m_capturing; }

    /// After the capture, before the push.
    bool Setup(VG_CATEGORY category, int sortOrder);

    std::u16string_view GetName() const override { return u"PostcardView"; }
    bool BuildControl(BmpBuilder& builder) override;

    bool OnPushToViewStack(AcView* previousTop) override;
    void OnPopFromViewStack(AcView* newTop) override;
    void OnActivate(AcView* previous) override;
    void OnViewShow() override;
    void OnViewHide() override;

    void Draw(HDC dc, const RECT& paintRect) override;
    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnFlick(const FlickInfo& flick) override;
    bool OnTimer(UINT id) override;
    void OnButtonClick(CBmpBase& button) override;
    void OnControlNotify(CBmpBase& control, int code) override;
    void OnMsgBoxResult(CBmpMsgBox& box, int requestId, MsgBoxResult result) override;
    void OnLeftSoftKey() override;
    void OnRightSoftKey() override;
    void OnCommand(UINT id) override;
    bool OnHelp() override;

    void OnViewMessage(int code) override;
    void OnPickOnGMapsNotify(double latitude, double longitude) override;
    void OnGPSFix(double latitude, double longitude) override;
    void OnGPSTimeout() override;

private:
    enum class Voice { Idle, Recording, Playing };
    enum class NameSource { Place, PlaceOrCountry };
    enum class GpsStart { UnlessKnown, Afresh };

    // PostcardView.cpp
    void BuildButtons(const BmpBuilder& builder);
    void BuildGpsIcon(const BmpBuilder& builder);
    void BuildRecordingPanel(const BmpBuilder& builder);
    bool HasName() const { return !m_name.empty(); }

    /// The new record's id; 0 when nothing was stored.
    UINT Save();
    void SaveAndEdit();

    // PostcardViewPhoto.cpp
    bool UseCapturedPhoto();
    bool GetPhotoThumbnail();
    void SetPreview(UniqueBitmap bitmap);
    void Recapture();

    // PostcardViewPlace.cpp
    void StartLookingForPlace();
    void WaitForPlaceName();
    bool SetupDefaultNameAndAddress(NameSource source);
    std::u16string CountryName() const;
    void SetName(std::u16string name);
    bool HasFix() const;
    bool IsAskingForPosition() const { return m_question && m_question->IsVisible(); }
    void AskForPosition();
    void CloseQuestion();
    void RefreshGPS(GpsStart start);
    void AnimateGPSIcon();
    void EndSearch(const CBmpImage* icon);
    void ShowGpsIcon(const CBmpImage* icon);
    void EnableGPSRefreshButton();

    // PostcardViewVoice.cpp
    void StartRecord();
    void ShowRecordingTime(DWORD elapsed);
    void ContinueRecording();
    void StopRecord();
    void PlayVoice();
    void PauseVoice();
    void StopVoice();
    void OnVoicePlayEnd();
    void SetVoiceState(Voice voice);

    MainWnd& m_main;
    bool m_built = false;
    bool m_creatingRecord = false;
    bool m_capturing = false;
    std::u16string m_capturedFile;

    // The record to be
    VG_CATEGORY m_category = VG_CATEGORY_OTHERS;
    std::u16string m_name;
    std::u16string m_address;
    Position m_position;
    NoteRecording m_recording{m_main, kTempVoicePath};
    bool m_noteRecorded = false;  ///< its file is in place and holds sound

    int m_sortOrder = VG_SORT_NEWEST_FIRST;
    DWORD m_cityWaitStart = 0;
    Voice m_voice = Voice::Idle;
    std::size_t m_gpsIconFrame = 0;
    bool m_keepGps = false;    ///< the search goes on in the editor
    bool m_userActed = false;  ///< then the question for the position would only be in the way

    UniqueBitmap m_previewBitmap;
    CBmpImage m_preview;
    CBmpLabel* m_nameLabel = nullptr;
    CBmpLabel* m_dateLabel = nullptr;

    CBmpButton* m_pauseButton = nullptr;
    CBmpButton* m_playButton = nullptr;
    CBmpButton* m_captureButton = nullptr;
    CBmpButton* m_gpsButton = nullptr;
    CBmpButton* m_mapButton = nullptr;
    CBmpButton* m_stopButton = nullptr;
    CBmpButton* m_recordButton = nullptr;
    CBmpButton* m_editButton = nullptr;

    CBmpImage* m_gpsIcon = nullptr;
    std::array<CBmpImage*, 4> m_searchingIcons{};
    CBmpImage* m_fixIcon = nullptr;
    CBmpImage* m_noFixIcon = nullptr;

    CBmpBase* m_progressBackground = nullptr;
    CBmpProgressBar m_progress;
    CBmpLabel* m_elapsedLabel = nullptr;
    CBmpLabel* m_remainingLabel = nullptr;
    CBmpBase* m_recordingBackground = nullptr;
    CBmpLabel* m_recordingLabel = nullptr;

    // Only with the map program
    CBmpBase* m_questionBackground = nullptr;
    CBmpMsgBox* m_question = nullptr;
};
