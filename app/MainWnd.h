#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "app/Position.h"
#include "app/VGCommandLine.h"
#include "app/VGDefaultNameProvider.h"
#include "app/category/CategoryView.h"
#include "app/detail/DetailView.h"
#include "app/editor/EditView.h"
#include "app/list/ListView.h"
#include "app/navigator/RudaVE.h"
#include "app/postcard/PostcardView.h"
#include "app/voice/VelmoMediaPlayer.h"
#include "app/voice/VelmoRecorder.h"
#include "engine/VestigaMgr.h"
#include "geoservice/VelmoGeoService.h"
#include "platform/base/Debug.h"
#include "platform/base/Locale.h"
#include "platform/windows/NamedObjects.h"
#include "ui/core/AcWnd.h"
#include "ui/core/ViewTransition.h"
#include "ui/drawing/RenderBuffer.h"
#include "ui/scrolling/AnimationManager.h"
#include "ui/scrolling/DragTracker.h"
#include "ui/skin/BmpBuilder.h"

/// The journal's one window. It owns the screens and the services that they share, and passes the user's input to the
/// screen on top. Everything runs on the UI thread unless it says otherwise.
class MainWnd : public AcWnd, private IViewOwner, private GPS_ListenerInterface {
public:
    /// Fixed for the life of the process. Times are in milliseconds.
    struct Settings {
        int imageWidth;
        int imageHeight;
        DWORD cityNameTimeOut;
        DWORD postcardGpsTimeOut;
        DWORD editorGpsTimeOut;
        int mapZoomLevel;
    };

    enum class GpsState { None, Searching, Known };
    struct GpsReading {
        GpsState state;
        Position position;  ///< the last fix since GPS was started
    };

    struct PlaceNames {
        std::u16string adminArea;
        std::u16string locality;
    };

    MainWnd();
    ~MainWnd() override;

    /// Makes the window, opens the records and carries out the command line.
    bool Create(HINSTANCE instance, std::u16string_view className, std::u16string_view title, int id,
                std::u16string_view commandLine);

    /// The message loop, which also drives the animations.
    int Run();

    // What the screens share

    const Settings& GetSettings() const { return m_settings; }
    bool HasMapProgram() const { return m_hasMapProgram; }
    BmpBuilder& GetSkinBuilder() { return m_skinBuilder; }
    CVestigaMgr& GetRecordManager() { return m_records; }
    ListView& GetListView() { return m_listView; }

    /// Loads the navigator plug-in when none is loaded.
    RudaVE& GetRudaVE();

    /// The bar that stands in for a screen's own while records are transferred.
    HWND GetMainMenuBar() const { return m_mainMenuBar; }
    void ShowBlankMenuBar() { ShowWindow(m_softKeyBar, SW_SHOW); }

    /// Turns a picture into a record's photo at kTempPhotoPath. After a failure the file there is as it was.
    bool MakeTempPhoto(std::u16string_view picture) const;

    /// Empty on failure.
    std::u16string FormatDate(const SYSTEMTIME& localTime) const;

    // Screens

    bool PushDetailView(int index, UINT recordId);
    bool PushEditView(int sortOrder, UINT recordId, EditView::Origin origin, EditView::GpsSearch gpsSearch);
    bool PushListView(VG_CATEGORY category, int sortOrder);

    /// Takes the photo first.
    bool PushPostcardView(VG_CATEGORY category, int sortOrder);

    bool PopView() { return GetViewStack().Pop(); }
    int GetViewCount() const { return GetViewStack().GetCount(); }
    AcView* GetTopView() const { return GetViewStack().Top(); }

    /// Leaving the last screen ends the program, except for the detail screen, which only steps aside.
    bool GoBack();

    /// Brings the window to the front, or the dialog that it shows.
    void BringToFront();

    bool BuildCategoryViewControl();
    bool BuildListViewControl();
    bool BuildDetailViewControl();
    bool BuildEditViewControl();
    bool BuildPostcardViewControl();

    // Location. GPS runs until the first fix or the time-out, of which the top screen is told.

    /// While GPS runs this only restarts the time-out. Also called by the worker.
    bool StartGPS(DWORD timeOut);
    void StopGPS();
    GpsReading GetGPSPosition() const;

    bool StartCLL();

    /// Waits for the worker.
    void StopCLL();
    bool IsCLLWorking() const { return m_bCLLWorking; }
    std::optional<Position> GetNetworkPosition();

    /// Starts network location, and a worker that starts GPS and looks up the first position from either.
    bool StartRequestCLLCityNameThread();
    void CancelCityNameThread() { m_stopCityNameThread.Set(); }
    bool IsCityNameThreadRunning() const { return m_cityNameThreadRunning; }

    /// Nothing until the worker has found them.
    std::optional<PlaceNames> CLLRequestCityNameByGeoCode() const;

    /// The point whose names were looked up last.
    Position GetCityNamePosition() const;

    bool RequestMobileCountryCode();
    DWORD GetMobileCountryCode() const;
    void StopMobileCountryCode() { m_defaultNames.Release(); }

    // Voice notes

    /// The file must not exist. It appears within a few seconds after the recording is stopped.
    bool VoiceRecord(std::u16string_view path);
    void VoiceRecordStop();

    /// From VoiceRecord until it is stopped, or ends by itself.
    bool IsVoiceRecording() const;

    /// How long the recording has listened so far, in milliseconds; 0 without a recorder.
    DWORD GetVoiceRecordElapsed() const;

    /// Until the last recording's file is in place, or it is known that none will come. False on time-out.
    bool WaitForVoiceRecordFile(DWORD milliseconds) const;

    /// Resumes that note when it is paused. At its end, or when it cannot be played, the listener gets OnViewMessage
    /// with the code.
    bool VoicePlay(std::u16string_view path, AcView& listener, int code);
    bool VoicePlayPause();
    void VoicePlayStop();

    /// In milliseconds; 0 on failure.
    DWORD GetVoiceDuration() const;
    DWORD GetVoicePosition() const;

    // Other programs

    /// The top screen gets the answer as OnPickOnGMapsNotify. When nothing was picked that is no position on Earth.
    bool PickOnGoogleMaps(Position start);
    void CloseGMapNotification() { m_mapNotification.reset(); }
    void ChangeMosaroCategoryToShowNewItem(VG_CATEGORY category, UINT recordId);

private:
    enum class ScreenShape { Portrait, Landscape, Square };
    struct ScreenLayout {
        ScreenShape shape;
        int orientation;
        bool operator==(const ScreenLayout&) const = default;
    };

    enum class Capture { NotAsked, Taken, NoPhoto };

    struct Place {
        Position lookupPoint;
        PlaceNames names;
        bool namesValid = false;  ///< they belong to the position that the latest worker found
    };

    // MainWnd.cpp
    std::array<AcView*, 5> Screens();
    bool BuildControl();

    /// Answers built. Without it the user is told, in the system's own box since the skinned controls cannot draw,
    /// which skin file is at fault.
    bool ToldUnlessBuilt(bool built, TextId text);
    MapVariant SkinVariant() const { return m_hasMapProgram ? MapVariant::WithMap : MapVariant::WithoutMap; }
    bool PushIfSetUp(bool isSetUp, AcView& view, SourceLine where = {});
    Capture BeginNewRecord();
    void AbandonNewRecord();
    void FreeAll();

    // MainWndStartUp.cpp
    HWND CreateMenuBar(UINT resource, DWORD flags);
    bool InitAll(std::u16string_view commandLine);
    void ApplyCommandLine(std::u16string_view commandLine, Capture capture);
    bool OpenNewRecord(Capture capture);
    bool OpenRecordFromPhoto();
    bool OpenDetail();
    bool OpenList();
    bool OpenCategories();
    bool HasWorkInProgress() const;
    LRESULT OnCopyData(WPARAM message, LPARAM data);
    LRESULT OnCmdLine(WPARAM, LPARAM);

    // MainWndMessages.cpp
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Ignore(WPARAM, LPARAM) { return 0; }
    LRESULT OnCreate(WPARAM, LPARAM);
    LRESULT OnClose(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    LRESULT OnActive(WPARAM state, LPARAM);
    LRESULT OnCommand(WPARAM command, LPARAM);
    LRESULT OnKeyDown(WPARAM key, LPARAM keyData);
    LRESULT OnKeyUp(WPARAM key, LPARAM keyData);
    LRESULT OnMouseDown(WPARAM, LPARAM position);
    LRESULT OnMouseMove(WPARAM, LPARAM position);
    LRESULT OnMouseUp(WPARAM, LPARAM position);
    LRESULT OnTimer(WPARAM id, LPARAM);
    LRESULT OnSettingChange(WPARAM setting, LPARAM);
    LRESULT OnCtlColorEdit(WPARAM dc, LPARAM editWindow);
    LRESULT OnViewMessageNotify(WPARAM screen, LPARAM code);
    LRESULT OnQueryBusy(WPARAM, LPARAM) { return IsBusy(); }
    bool IsBusy() const;

    // MainWndRequests.cpp
    int Notify(AcView* view, ViewRequest request, WPARAM wParam, LPARAM lParam) override;
    bool OnViewSetSoftKey(UINT command, UINT textId, LPCWSTR text);
    bool OnViewClose(const AcView* view, WPARAM mode);
    bool OnViewAnimate(AcView* view, Transition transition, const RECT* rect);
    void OnViewInvalidateRect(const RECT* rect);
    void FadeToTopView();

    // MainWndPainting.cpp
    LRESULT OnPaint(WPARAM, LPARAM);
    void Invalidate() { InvalidateRect(GetHandle(), nullptr); }
    bool RunAnimationFrame();
    void ShowAnimationFrame(AcView& view, const RECT& dirty);
    bool PlayViewTransition(AcView* view);

    // MainWndLocation.cpp
    bool ConnectGPS();
    void StoreGPSPosition(Position position);

    /// On a thread of the location service.
    void OnUpdateLongiLati(GPS_POSITION position) override;
    LRESULT OnGPSFix(WPARAM, LPARAM);
    void OnGPSTimeout();

    /// The worker, with its three steps.
    void ThreadFunction_RequestCLLCityName();
    std::optional<Position> WaitForPosition();
    bool ReusePlaceNames(Position position);
    void LookUpPlaceNames(Position position);
    void StorePlace(Place place);
    void InvalidatePlaceNames();

    // MainWndVoice.cpp
    bool CreateRecorder();
    bool CreatePlayer();
    void DestroyVoice();

    /// On the player's thread.
    void MediaEventListener(PlayState state);

    // MainWndHandOffs.cpp
    static bool HasGoogleMaps();
    std::u16string TakeMapAnswer();
    LRESULT OnGMapPicked(WPARAM, LPARAM);
    LRESULT OnHelp(WPARAM, LPARAM);

    BmpBuilder m_skinBuilder;
    AnimationManager m_animations;
    CVestigaMgr m_records;
    VGDefaultNameProvider m_defaultNames;
    CVelmoGeoService m_geoService;

    PostcardView m_postcardView{*this};
    DetailView m_detailView{*this};
    EditView m_editView{*this};
    CategoryView m_categoryView{*this};
    ListView m_listView{*this};

    RenderBuffer m_backBuffer;
    ViewTransition m_viewTransition;
    DragTracker m_flickTracker;
    std::optional<ScreenLayout> m_skinLayout;
    RegistryNotification m_rotationNotification;
    HWND m_mainMenuBar{};
    HWND m_softKeyBar{};

    VGCommandLine m_commandLine;
    std::u16string m_forwardedCommandLine;

    std::optional<VelmoRecorder> m_recorder;
    std::optional<VelmoMediaPlayer> m_player;
    std::u16string m_playingPath;
    std::atomic<AcView*> m_playbackListener = nullptr;
    std::atomic<int> m_playbackCode = 0;

    // Stopping GPS waits for the listener, so the listener's data has a lock of its own.
    mutable std::mutex m_gpsSwitchMutex;
    bool m_bGPSWorking = false;

    mutable std::mutex m_placeMutex;
    Position m_gpsPosition;
    Place m_place;

    std::atomic<bool> m_bCLLWorking = false;
    std::atomic<bool> m_cityNameThreadRunning = false;
    Event m_stopCityNameThread{Event::ManualReset};
    Thread m_cityNameThread;

    RudaVE m_navigator;
    std::u16string m_mapAnswerName;  ///< empty while no pick is pending
    RegistryNotification m_mapNotification;

    const LANGID m_uiLanguage = GetUserDefaultUILanguage();
    const Settings m_settings;
    const bool m_hasMapProgram = HasGoogleMaps();
};
