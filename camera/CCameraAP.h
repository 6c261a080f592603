#pragma once

#include "camera/CCMWorkerWindow.h"
#include "camera/CamAnimation.h"
#include "camera/CameraMenu.h"
#include "camera/CaptureRequest.h"
#include "camera/FrameHandoff.h"
#include "camera/GeoServiceBinding.h"
#include "camera/OnScreenDisplay.h"
#include "camera/PictureMaker.h"
#include "camera/PowerMonitor.h"
#include "camera/SensorControl.h"
#include "camera/helpers/DirectDisplay.h"
#include "camera/helpers/SoundPlayer.h"

inline constexpr UINT IAM_RECEIVE_REQUIRE = 1325;
inline constexpr UINT WM_CHECK_POWER = 1334;
inline constexpr UINT WM_SET_FOREGROUND_WINDOW = 1337;
inline constexpr UINT WM_REFRESH_PREVIEW = 1338;
inline constexpr UINT WM_DETECT_CAMERA_DISABLE = 1346;
inline constexpr UINT WM_GPS_SIGNAL_CHANGED = 1347;

/// The program: one window that serves one capture request and closes.
///
/// A warning box runs a message loop, in which the window is deactivated and may be closed. So whatever can show one
/// may find the camera off, or the window gone, when it goes on.
class CCameraAP {
public:
    static CCameraAP& Instance() { return s_instance; }

    /// Runs the program once the gates of its start are passed, and answers its exit code.
    int Run(std::u16string_view commandLine, DWORD sensorType);

    static bool IsDeviceLocked(LPCWSTR place);

    /// Warns when the device's policy forbids the camera, and says whether it does.
    bool RefuseByPolicy();

private:
    enum class Mode : DWORD { Off = 0x1, Preview = 0x2, Capture = 0x10 };
    enum class OnFailure { Log, Warn };
    enum class Frame { Review, Picture };

    // CCameraAP.cpp: start and messages
    bool RegisterWindowClass();
    bool InitInstance(std::u16string_view commandLine, DWORD sensorType);
    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Route(UINT message, WPARAM wParam, LPARAM lParam);
    bool OnCreate(HWND window);
    void OnClose();
    void PostClose() const { PostMessageW(m_hWnd, WM_CLOSE, 0, 0); }
    bool IsInFront() const { return m_hWnd && GetForegroundWindow() == m_hWnd; }

    // CCameraAPGuards.cpp: what forbids the camera, and the warning
    static bool IsDisabledByPolicy();
    void WatchPolicy();
    void OnPolicyChanged();
    bool CheckZulDisable();
    int ShowWarnMessage(UINT captionId, UINT textId, UINT secondId = 0, std::u16string_view extra = {});
    void Fail(UINT textId, UINT secondId = 0);

    // CCameraAPRequest.cpp
    bool OnCopyData(const COPYDATASTRUCT& data);
    void OnReceiveRequire();
    void OnReturnRequire(IACW_ERROR nErrCode);
    void BringCallerForward(HWND caller) const;

    // CCameraAPModes.cpp
    DWORD CurrentMode() const;
    bool IsCameraView() const { return m_cameraOn; }
    int ToCameraView();
    int StartCamera();
    void ExitCameraView();
    bool AllocateBuffer();
    int CameraInit();
    void CameraDeinit();
    bool OnEnterPreview();
    void OnLeavePreview();
    void LeaveCurrentMode();
    void ReEnterPreview(bool refreshMenu = false, bool refreshMessage = false);
    void SetupSensorProperty(SensorSetup setup, OnFailure onFailure);
    void NextWhiteBalance(std::optional<DWORD> value);

    // CCameraAPCapture.cpp
    void OnCaptureButton();
    void OnEnterRecImage();
    void OnLeaveRecImage();
    bool StartCaptureImage(Frame frame);
    void StartCaptureImage2(Frame frame);
    void PlayShutterSound();
    void Switch2Review();
    void FinishCapture();

    // CCameraAPInput.cpp
    void OnKeyDown(UINT key);
    void OnActionKey();
    bool OnCommand(UINT id);
    void LeaveReview();
    void OnCancelMode();
    void OnTimer(UINT id);

    // CCameraAPWindow.cpp: activation and painting
    void OnActivate(WORD state);
    void Activate();
    void EnterViewWithGps();
    void Deactivate();
    bool IsActivate() const { return m_active; }
    void OnPaint(HDC dc, const RECT& area);
    void UpdateOSD();
    void Repaint() const;

    static CCameraAP s_instance;

    HWND m_hWnd{};
    CameraMenu m_menu;
    HWND m_startMenu{};
    bool m_active = false;
    bool m_everActivated = false;
    int m_earlyPaints = 0;
    DWORD m_savedVolume = 0;

    Mode m_mode = Mode::Off;
    bool m_cameraOn = false;
    bool m_exposureRead = false;
    bool m_inReview = false;
    bool m_warningShown = false;    ///< now or earlier
    bool m_warningOpen = false;     ///< now
    bool m_warningPending = false;  ///< the next activation closes the window

    CaptureRequest m_request;
    bool m_requestPending = false;
    bool m_serving = false;
    bool m_wantsTransition = false;

    CameraSettings m_settings;
    DriverBinding m_driver;
    SensorControl m_sensor{m_driver, m_settings.block};
    std::optional<CCMWorkerWindow> m_concurrence;
    FrameHandoff m_handoff;
    std::optional<PictureMaker> m_maker;
    CamGFunc::SoundPlayer m_sound;

    CamGFunc::DisplayAccess m_displayAccess = CamGFunc::DisplayAccess::None;
    OnScreenDisplay m_osd;
    CamAnimation m_animation;
    GpsIcon m_gpsIcon;
    GeoServiceBinding m_geoService;

    PowerMonitor m_powerMonitor;
    RegistryNotification m_policyNotification;
    RegistryNotification m_gpsNotification;
};
