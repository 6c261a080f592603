// The window's life, its skin, and the moves between its screens.

#include "app/MainWnd.h"

#include "app/ConfigManager.h"
#include "app/Prompts.h"
#include "app/TempFiles.h"
#include "app/caps/VestigaPhoto.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/windows/Display.h"
#include "ui/drawing/ScreenGeometry.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

// Keeps the window's shared parts alive, loads the skin that fits the display, and moves between
// the screens. The Push methods have a screen set up first and put it on the stack only when that
// worked. A new record goes further: the postcard screen is marked as creating, the search for the
// place starts and the photo is taken before the screen is pushed, and a failure on the way ends
// in AbandonNewRecord. The build methods pass their result through ToldUnlessBuilt, which warns
// the user when a screen's controls could not be made.
MainWnd::Settings ReadSettings() {
    ConfigManager& config = ConfigManager::Instance();
    return {
        .imageWidth = config.GetNonZeroValue(ConfigManager::VG_IMAGE_WIDTH),
        .imageHeight = config.GetNonZeroValue(ConfigManager::VG_IMAGE_HEIGHT),
        .cityNameTimeOut = DWORD(config.GetNonZeroValue(ConfigManager::CLL_TIMEOUT)),
        .postcardGpsTimeOut = DWORD(config.GetNonZeroValue(ConfigManager::POSTCARDVIEW_GPS_TIMEOUT)),
        .editorGpsTimeOut = DWORD(config.GetNonZeroValue(ConfigManager::EDITVIEW_GPS_TIMEOUT)),
        .mapZoomLevel = config.GetNonZeroValue(ConfigManager::GMAP_ZOOM_LEVEL),
    };
}

}  // namespace

MainWnd::MainWnd() : m_settings(ReadSettings()) {}

MainWnd::~MainWnd() {
    // DestroyWindow sends WM_DESTROY before it returns, so OnDestroy has already run FreeAll once
    // by the next step. FreeAll therefore has to bear being called twice.
    if (IsWindow(GetHandle()))
        DestroyWindow(GetHandle());
    // No thread may outlive this, also when the phone went without a word or the camera answered after WM_DESTROY.
    FreeAll();
    // FreeAll has no step for the recorder and the player, so they are ended here.
    DestroyVoice();
}

void MainWnd::FreeAll() {
    DebugLog(u"MainWnd::FreeAll");
    GetViewStack().PopAll();
    StopMobileCountryCode();
    // Before StopGPS, because this waits for the worker, and the worker starts GPS. The other way
    // round, GPS could be switched on again after it was stopped.
    StopCLL();
    StopGPS();
    m_backBuffer.Free();
}

std::array<AcView*, 5> MainWnd::Screens() {
    return {&m_postcardView, &m_detailView, &m_editView, &m_categoryView, &m_listView};
}

// Init is tried again on each call until a plug-in is there. Its result is not passed on, so the
// object returned may still have no navigator.
RudaVE& MainWnd::GetRudaVE() {
    if (!m_navigator.HasNavigator())
        m_navigator.Init();
    return m_navigator;
}

bool MainWnd::MakeTempPhoto(std::u16string_view picture) const {
    // The picture is converted into a draft that is renamed only when it is complete, so a
    // conversion that breaks off does not touch the file at kTempPhotoPath.
    const std::u16string draft = std::u16string(kDataFolder) + u"temp~new.jpg";
    return MakeVestigaPhoto(picture, draft, m_settings.imageWidth, m_settings.imageHeight) &&
           MoveFileW(draft, kTempPhotoPath);
}

void MainWnd::BringToFront() {
    SetForegroundWindow(WithOwnedWindows(GetHandle()));
}

// True only when a skin was loaded. False means either that the layout is still the same or that
// the loading failed.
bool MainWnd::BuildControl() {
    DebugLog(u"MainWnd::BuildControl");
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    using enum ScreenShape;
    // 240x320 gives Portrait, 320x240 Landscape and 240x240 Square, which shares the portrait skin
    // file. The orientation counts too, so a half turn is a new layout although the size stays the
    // same.
    const ScreenLayout layout{width < height   ? Portrait
                              : width > height ? Landscape
                                               : Square,
                              QueryDisplayOrientation()};
    if (layout == m_skinLayout)
        return false;

    // The screen on top hears of the change while the old skin is still loaded.
    if (AcView* view = GetTopView())
        view->OnBeforeSkinReload();
    m_skinLayout = layout;
    SetScreenSize(width, height);
    return m_skinBuilder.LoadMainSkin(u"\\Windows\\", layout.shape == Landscape ? u"vg_skin_l.xml" : u"vg_skin_p.xml",
                                      GetHandle());
}

bool MainWnd::ToldUnlessBuilt(bool built, TextId text) {
    if (built)
        return true;
    const BmpBuilder::Fault& fault = m_skinBuilder.GetFault();
    const std::u16string file = fault.line ? Format(LoadText(IDS_SKIN_FILE_LINE), fault.file, fault.line) : fault.file;
    ShowWarning(GetHandle(), Format(LoadText(text), file));
    return false;
}

bool MainWnd::BuildCategoryViewControl() {
    DebugLog(u"MainWnd::BuildCategoryViewControl");
    return ToldUnlessBuilt(m_skinBuilder.BuildCategoryView(GetHandle()), IDS_SKIN_SCREEN_FAILED);
}

bool MainWnd::BuildListViewControl() {
    DebugLog(u"MainWnd::BuildListViewControl");
    return ToldUnlessBuilt(m_skinBuilder.BuildListView(GetHandle()), IDS_SKIN_SCREEN_FAILED);
}

// This screen, the edit screen and the postcard screen are built with or without the map, as found
// when the window object was made. A map program installed later does not count until the next
// start.
bool MainWnd::BuildDetailViewControl() {
    DebugLog(u"MainWnd::BuildDetailViewControl");
    return ToldUnlessBuilt(m_skinBuilder.BuildDetailView(GetHandle(), SkinVariant()), IDS_SKIN_SCREEN_FAILED);
}

bool MainWnd::BuildEditViewControl() {
    DebugLog(u"MainWnd::BuildEditViewControl");
    return ToldUnlessBuilt(m_skinBuilder.BuildEditView(GetHandle(), SkinVariant()), IDS_SKIN_SCREEN_FAILED);
}

bool MainWnd::BuildPostcardViewControl() {
    DebugLog(u"MainWnd::BuildPostcardViewControl");
    return ToldUnlessBuilt(m_skinBuilder.BuildPostcardView(GetHandle(), SkinVariant()), IDS_SKIN_SCREEN_FAILED);
}

// The caller's Setup has already run as the first argument, so a failed one only has to keep the
// screen off the stack.
bool MainWnd::PushIfSetUp(bool isSetUp, AcView& view, SourceLine where) {
    if (isSetUp && GetViewStack().Push(view))
        return true;
    LogFailure(where);
    return false;
}

bool MainWnd::PushDetailView(int index, UINT recordId) {
    DebugLog(u"MainWnd::PushDetailView");
    return PushIfSetUp(m_detailView.Setup(index, recordId), m_detailView);
}

bool MainWnd::PushEditView(int sortOrder, UINT recordId, EditView::Origin origin, EditView::GpsSearch gpsSearch) {
    DebugLog(u"MainWnd::PushEditView");
    return PushIfSetUp(m_editView.SetupRecord(sortOrder, recordId, origin, gpsSearch), m_editView);
}

bool MainWnd::PushListView(VG_CATEGORY category, int sortOrder) {
    DebugLog(u"MainWnd::PushListView");
    return PushIfSetUp(m_listView.Setup(category, sortOrder), m_listView);
}

bool MainWnd::PushPostcardView(VG_CATEGORY category, int sortOrder) {
    DebugLog(u"MainWnd::PushPostcardView");
    // One new record at a time: a second request counts as done and brings the unfinished one
    // forward, unless the camera is at work.
    if (m_postcardView.IsCreatingRecord()) {
        if (!m_postcardView.IsCapturing())
            BringToFront();
        return true;
    }
    if (BeginNewRecord() != Capture::Taken) {
        LogFailure();
        return false;
    }
    if (PushIfSetUp(m_postcardView.Setup(category, sortOrder), m_postcardView))
        return true;
    // The photo was taken but its screen did not open, so the flag and the location search must
    // not stay on.
    AbandonNewRecord();
    return false;
}

MainWnd::Capture MainWnd::BeginNewRecord() {
    // Set before the camera opens, so that a request arriving meanwhile finds a record in progress
    // and IsBusy answers true.
    m_postcardView.SetCreatingRecord(true);
    // The place is looked for while the user aims.
    StartRequestCLLCityNameThread();
    if (m_postcardView.CameraCapture())
        return Capture::Taken;
    AbandonNewRecord();
    return Capture::NoPhoto;
}

void MainWnd::AbandonNewRecord() {
    m_postcardView.SetCreatingRecord(false);
    StopCLL();
    StopGPS();
}

// False only when there is no screen. With the detail screen over the list, the count is 2, so the
// detail screen is popped and the list fades in. With the list alone, the window is destroyed.
bool MainWnd::GoBack() {
    if (GetViewCount() == 0)
        return false;
    if (GetViewCount() > 1) {
        PopView();
        FadeToTopView();
    } else if (GetTopView() != &m_detailView) {
        Destroy();
    } else if (IsSmartphone()) {
        SHNavigateBack();
    } else {
        ShowWindow(GetHandle(), SW_MINIMIZE);
    }
    return true;
}
