#include "platform/shell/CameraCapture.h"

#include <atomic>
#include <csignal>

#include "platform/base/Files.h"
#include "platform/base/Processes.h"
#include "platform/base/Text.h"
#include "platform/shell/CaptureDialog.h"
#include "platform/windows/Chrome.h"

namespace {

constexpr WCHAR kCameraProgram[] = u"VestiCam.exe";
constexpr WCHAR kCameraArguments[] = u"-velmoipc /ani";
constexpr UINT kPing = 0;

constexpr DWORD kStartInterval = 10;
constexpr DWORD kPingInterval = 1000;
constexpr DWORD kPredecessorPatience = 10'000;

/// Well above the longest that a working camera program is deaf: two frames of 10 s and a sound of 5 s.
constexpr DWORD kPatience = 60'000;

JpegQualityChoice QualityChoice(int stillQuality) {
    constexpr int kLow = 1, kHigh = 3;
    if (stillQuality == kHigh)
        return JpegQualityChoice::SuperFine;
    return stillQuality == kLow ? JpegQualityChoice::Normal : JpegQualityChoice::Fine;
}

std::optional<IACW_REQUEST> MakeRequest(const SHCAMERACAPTURE& capture) {
    IACW_REQUEST request{};
    request.cbSize = sizeof request;
    request.nDestinationMode = capture.Mode;
    request.nFileType = kFileTypeJpeg;
    request.nResolution = kDefaultResolution;
    request.nDataType = kDataTypePath;
    request.bJpegQuality = QualityChoice(capture.StillQuality);
    CopyText(request.szCameraTitle, capture.pszTitle);
    const bool fits = CopyText(request.szSaveFolder, capture.pszInitialDir) &&
                      CopyText(request.szFilename, capture.pszDefaultFileName);
    return fits ? std::optional(request) : std::nullopt;
}

HWND CameraWindow() {
    return FindWindowW(kCameraWindowClass, nullptr);
}

bool CameraProgramRuns() {
    return std::ranges::any_of(ListProcesses(), [](const auto& name) { return EqualNoCase(name, kCameraProgram); });
}

void Kill(const std::optional<Process>& process) {
    if (process && !process->ended.Wait(0))
        kill(pid_t(process->id), SIGKILL);
}

/// Sending to a program that hangs never returns, so all that is sent to the camera goes from a thread of its own: the
/// request, then a ping now and then.
class Courier {
public:
    Courier(const Process& process, HWND camera, const IACW_REQUEST& request)
        : m_thread([shared = m_shared, process, camera, request] { Run(*shared, process, camera, request); }) {
        if (!m_thread)
            m_shared->failed = true;
    }

    ~Courier() {
        m_shared->dismissed.Set();
        if (m_thread && !m_thread.Join(kStartInterval))
            m_thread.Abandon();
    }

    /// The request was refused, or the program has ended.
    bool Failed() const { return m_shared->failed; }

    bool CameraHangs() const {
        const DWORD lastHeard = m_shared->lastHeard;
        return GetTickCount() - lastHeard > kPatience;
    }

private:
    struct Shared {
        std::atomic<DWORD> lastHeard = GetTickCount();
        std::atomic<bool> failed = false;
        Event dismissed;
    };

    static void Run(Shared& shared, const Process& process, HWND camera, const IACW_REQUEST& request) {
        const COPYDATASTRUCT data{IACW_DATA_REQUEST, sizeof request, &request};
        if (SendMessageW(camera, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data))) {
            while (!WaitForMultipleObjects({shared.dismissed, process.ended}, kPingInterval) && IsWindow(camera)) {
                shared.lastHeard = GetTickCount();
                SendMessageW(camera, kPing, 0, 0);
            }
        }
        shared.failed = true;
        CaptureDialog::Wake(request.hWndToNotify);
    }

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    Thread m_thread;
};

/// One run of the camera program.
class CaptureSession {
public:
    CaptureSession(CaptureDialog& dialog, HWND caller) : m_dialog(dialog), m_caller(caller) {}

    /// Nothing when the camera program gave no reply.
    std::optional<CaptureDialog::Reply> Run(IACW_REQUEST request) {
        request.hWndToNotify = m_dialog.Window();
        if (DismissPredecessor() && Start())
            Ask(request);
        Finish();
        if (m_calledOff && !m_dialog.TheReply())
            return CaptureDialog::Reply{ERR_IACW_CANCEL};
        return m_dialog.TheReply();
    }

    /// False when the user has left the camera for another program.
    bool StillHasScreen() const { return !IsWindow(m_camera) || GetForegroundWindow() == m_camera; }

private:
    bool ServeUntil(const std::function<bool()>& condition, DWORD interval) {
        m_calledOff = !m_dialog.ServeUntil(condition, interval);
        return !m_calledOff;
    }

    bool ServeAtMost(DWORD limit, const std::function<bool()>& condition) {
        const DWORD start = GetTickCount();
        return ServeUntil([&] { return condition() || GetTickCount() - start > limit; }, kStartInterval) && condition();
    }

    /// The program runs only once, and the last capture's may still be playing its transition.
    bool DismissPredecessor() {
        if (const HWND window = CameraWindow())
            PostMessageW(window, WM_CLOSE, 0, 0);
        const auto isGone = [] { return !CameraProgramRuns(); };
        if (ServeAtMost(kPredecessorPatience, isGone) || m_calledOff)
            return !m_calledOff;
        Kill(s_latest);
        return ServeAtMost(kPredecessorPatience, isGone);
    }

    bool Start() {
        SetWindowTextW(m_dialog.Window(), kCaptureDialogTitle);
        m_process = s_latest = CreateProcessW(kCameraProgram, kCameraArguments);
        return m_process && ServeAtMost(kPatience, [this] { return (m_camera = CameraWindow()) || HasEnded(); }) &&
               m_camera;
    }

    void Ask(const IACW_REQUEST& request) {
        const Courier courier(*m_process, m_camera, request);
        const auto isOver = [&] { return m_dialog.TheReply() || courier.Failed() || courier.CameraHangs(); };
        // A camera closes when it loses the screen, but not under a warning, which the user could then never reach.
        if (ServeUntil([&] { return isOver() || CallerCoversCamera(); }, kPingInterval) && !isOver()) {
            PostMessageW(m_camera, WM_CLOSE, 0, 0);
            ServeUntil(isOver, kPingInterval);
        }
        m_hangs = !m_dialog.TheReply() && courier.CameraHangs();
    }

    bool CallerCoversCamera() const { return IsWindowVisible(m_camera) && GetForegroundWindow() == m_caller; }

    /// A program that stayed would keep the camera from every later capture.
    void Finish() {
        if (m_camera && !m_hangs)
            PostMessageW(m_camera, WM_CLOSE, 0, 0);
        else
            Kill(m_process);
    }

    bool HasEnded() const { return m_process->ended.Wait(0); }

    static inline thread_local std::optional<Process> s_latest;  ///< outlives its session, in case it never ends

    CaptureDialog& m_dialog;
    HWND m_caller;
    std::optional<Process> m_process;
    HWND m_camera{};
    bool m_calledOff = false;
    bool m_hangs = false;
};

}  // namespace

HRESULT SHCameraCapture(SHCAMERACAPTURE& capture) {
    capture.szFile.clear();
    const auto request = MakeRequest(capture);
    if (!request)
        return E_INVALIDARG;
    const auto dialog = std::make_shared<CaptureDialog>();
    const bool inUse = FindWindowW(kCaptureDialogClass, kCaptureDialogTitle);
    if (inUse || !dialog->Create())
        return E_FAIL;

    CaptureSession session(*dialog, capture.hwndOwner);
    EnableWindow(capture.hwndOwner, false);
    const auto reply = session.Run(*request);
    EnableWindow(capture.hwndOwner, true);
    DestroyWindow(dialog->Window());

    // A window that is still being created comes forward when it is shown.
    if (IsWindowVisible(capture.hwndOwner) && session.StillHasScreen())
        SetForegroundWindow(WithOwnedWindows(capture.hwndOwner));

    if (reply && reply->code == ERR_IACW_CANCEL)
        return S_FALSE;
    if (!reply || reply->code != ERR_IACW_SUCCESS || !GetFileAttributesW(reply->file))
        return E_FAIL;
    capture.szFile = reply->file;
    return S_OK;
}
