/*
 * Carries the camera program from its start to its exit code. Run registers the class, has
 * InitInstance prepare settings, sound and back buffer and create the window, and then pumps
 * messages. WndProc passes them to the one static instance, mostly through Route. OnClose takes
 * everything down, whether the start failed, WM_CLOSE came or the loop ended, and destroying the
 * window posts the quit message that ends the loop.
 */
#include "camera/CCameraAP.h"

#include <utility>

#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/CamFramework.h"
#include "camera/framework/ErrorFrame.h"
#include "camera/helpers/CommandLine.h"
#include "platform/base/Clock.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Shell.h"

namespace {

constexpr int kExitNoWindow = -102;
constexpr std::size_t kMaxTitleLength = 100;

std::u16string Title() {
    const std::u16string title = LoadCamString(IDS_TITLE);
    return title.empty() ? u"Viravudi" : std::u16string(CutText(title, kMaxTitleLength));
}

}  // namespace

CCameraAP CCameraAP::s_instance;

int CCameraAP::Run(std::u16string_view commandLine, DWORD sensorType) {
    // A start refused here answers 0, as a normal run does, and only a failure in InitInstance
    // answers kExitNoWindow. None of these early returns saves the settings.
    if (CheckZulDisable() || !RegisterWindowClass())
        return 0;
    if (!InitInstance(commandLine, sensorType))
        return kExitNoWindow;

    MSG message{};
    // Comparing with 1 ends the loop on an error, -1, as well as on WM_QUIT, 0.
    while (GetMessageW(message) == 1) {
        TranslateMessage(message);
        DispatchMessageW(message);
    }
    // The loop also ends when the phone goes, and then no message has told the window.
    OnClose();
    m_settings.SaveSettings();
    return int(message.wParam);
}

bool CCameraAP::RegisterWindowClass() {
    if (RegisterClassW({kCameraWindowClass, WndProc, GetStockObject(DKGRAY_BRUSH)}))
        return true;
    m_warningPending = true;
    ShowErrorBox(HWND{}, IDS_CANNOT_START, IDS_NO_WINDOW_CLASS, MB_ICONWARNING);
    return false;
}

bool CCameraAP::InitInstance(std::u16string_view commandLine, DWORD sensorType) {
    m_settings.LoadDefaultSettings(sensorType);
    // The profile is selected after the defaults are loaded, so that the command line's capture
    // mode has the last word.
    m_settings.SelectProfile(CamGFunc::ParseCommandLine(commandLine).captureMode);
    m_sound.InitSound(CamGFunc::AudioMode::Shutter);
    m_wantsTransition = commandLine.find(u"/ani") != commandLine.npos;
    CamLog(m_wantsTransition ? u"IPC Play animation" : u"IPC Don't Play animation");
    if (!m_osd.CreateBackBuffer())
        return false;

    SHInitExtraControls();
    // WM_CREATE is handled inside this call, so once it returns a window, OnCreate has succeeded
    // and the menu bar measured below exists.
    const HWND window = CreateWindowExW(WS_EX_LEFT, kCameraWindowClass, Title(), 0, CW_USEDEFAULT, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, HWND{});
    if (!window) {
        // OnCreate stores the handle before its checks, so OnClose can still undo what had started
        // before one of them failed.
        OnClose();
        return false;
    }
    RECT place = GetWindowRect(window);
    // The window ends where the menu bar begins: with a bar whose top is at 294, a window reaching
    // down to 320 is cut to 294.
    place.bottom = GetWindowRect(m_menu.Bar()).top;
    MoveWindow(window, place);
    ShowWindow(window, SW_SHOWNORMAL);
    return true;
}

LRESULT CCameraAP::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const ErrorBarrier barrier;
    // The answer -1 makes CreateWindowExW return no window, which is how a failed check in
    // OnCreate reaches InitInstance.
    if (message == WM_CREATE)
        return s_instance.OnCreate(window) ? 0 : -1;
    if (message != WM_PAINT)
        return s_instance.Route(message, wParam, lParam);

    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, paint);
    s_instance.OnPaint(dc, paint.rcPaint);
    EndPaint(window, paint);
    return 0;
}

// Messages without a case are answered with 0 and not handed to DefWindowProcW, so WM_CLOSE
// destroys the window only because OnClose does it.
LRESULT CCameraAP::Route(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return OnCopyData(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_COMMAND:
        // For WM_COMMAND the answer 0 means handled, the reverse of what OnCommand returns.
        return OnCommand(LOWORD(wParam)) ? 0 : 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        break;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam));
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_CANCELMODE:
        OnCancelMode();
        break;
    case WM_KEYDOWN:
        OnKeyDown(UINT(wParam));
        break;
    case WM_TIMER:
        OnTimer(UINT(wParam));
        break;
    case WM_HOTKEY:
        CamLog(u"+WM_HOTKEY, IsActivate():%d GetForgroundWindow():%d, m_hWnd: %d", IsActivate(), GetForegroundWindow(),
               m_hWnd);
        break;
    case IAM_RECEIVE_REQUIRE:
        if (m_requestPending)
            OnReceiveRequire();
        break;
    case WM_CHECK_POWER:
        CheckZulDisable();
        break;
    case WM_SET_FOREGROUND_WINDOW:
        CamLog(u"+WM_SET_FOREGROUND_WINDOW");
        SetForegroundWindow(WithOwnedWindows(m_hWnd));
        break;
    case WM_REFRESH_PREVIEW:
        UpdateOSD();
        ReEnterPreview(true, true);
        break;
    case WM_DETECT_CAMERA_DISABLE:
        OnPolicyChanged();
        break;
    case WM_GPS_SIGNAL_CHANGED:
        m_gpsIcon.ReadLevel();
        Repaint();
        break;
    }
    return 0;
}

bool CCameraAP::OnCreate(HWND window) {
    m_hWnd = window;
    WatchPolicy();
    if (!m_driver.Bind() || !m_powerMonitor.Start(window, WM_CHECK_POWER))
        return false;
    if (IsDeviceLocked(u"OnCreate")) {
        CamLog(u"OnCreate dwLock == 2 then return -1");
        return false;
    }
    if (!m_menu.Create(window))
        return false;
    m_gpsNotification = GpsIcon::Watch(window, WM_GPS_SIGNAL_CHANGED);
    return true;
}

void CCameraAP::OnClose() {
    // The handle doubles as the mark that there is something to close. Run calls this again after
    // the loop, and following an ordinary WM_CLOSE that call ends here.
    if (!m_hWnd)
        return;
    CamLog(u": +WM_CLOSE : %d", GetTickCount());
    // A request still open is answered as cancelled first, while the window still exists.
    if (m_requestPending) {
        CamLog(u"OnReturnRequire(ERR_IACW_CANCEL)");
        OnReturnRequire(ERR_IACW_CANCEL);
    }
    m_powerMonitor.Stop();
    // The view is left while the driver is still bound, since the sensor control works through
    // that binding.
    ExitCameraView();
    m_driver.Unbind();
    m_policyNotification.reset();
    // The member is cleared before the window goes, so an OnClose reached during the destruction
    // returns at once.
    DestroyWindow(std::exchange(m_hWnd, HWND{}));
    m_sound.ReleaseSound();
    m_gpsNotification.reset();
    m_gpsIcon = {};
    m_geoService.Stop();
    CamLog(u"-WM_CLOSE");
}
