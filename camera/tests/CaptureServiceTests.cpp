/*
 * Checks SHCameraCapture against the real camera program with the fake driver behind it. The call
 * keeps the test's thread busy, so Capture starts a second thread that waits for a line in the log
 * and then plays the user, who takes the photo, cancels, or stops the program. The outcome is read
 * from the result, from m_capture and from the window in front. S_OK stands for a photo, S_FALSE
 * for none, and a failure code for a camera that refused, warned, died or hung.
 */
#include <csignal>
#include <future>

#include "camera/CCameraAP.h"
#include "camera/tests/CameraFixture.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/shell/CameraCapture.h"
#include "platform/windows/Chrome.h"

namespace {

class CaptureService : public CameraTest {
protected:
    CaptureService() { UseFakeDriver(); }

    // The service launches the camera itself, so m_process is empty and the base destructor has
    // nothing to wait for. This wait runs before that one, while the phone still exists.
    ~CaptureService() override {
        EXPECT_TRUE(PumpUntil([] { return std::ranges::count(ListProcesses(), u"VestiCam.exe") == 0; }));
    }

    /// Calls the service. The user acts on another thread, once the line has appeared in the log.
    HRESULT Capture(const std::function<void()>& user, const std::string& cue = "Prepare to enter camera view") {
        if (!m_phone)
            StartPhone();
        // Taken before the call, so that a cue left in the log by an earlier round does not set
        // the user off too soon.
        const std::size_t start = m_log.Text().size();
        // The future's destructor waits for the thread. The captured references therefore stay
        // valid, and the user has finished by the time Capture returns.
        const auto acting = std::async(std::launch::async, [&] {
            ASSERT_TRUE(WaitUntil([&] { return m_log.Text().find(cue, start) != std::string::npos; }));
            user();
        });
        // The stale name shows that the service writes szFile even without a photo: such tests
        // expect it to be empty.
        m_capture = {.hwndOwner = m_caller,
                     .szFile = u"stale",
                     .pszInitialDir = kPhotoFolder,
                     .pszDefaultFileName = u"photo.jpg",
                     .StillQuality = 3,
                     .Mode = 102};
        return SHCameraCapture(m_capture);
    }

    void ExpectCallerInFront() {
        EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == m_caller; }));
        EXPECT_FALSE(FindWindowW(u"Dialog", u"zibCamera"));
    }

    SHCAMERACAPTURE m_capture{};
};

TEST_F(CaptureService, ReturnsThePhotoAndBringsTheCallerForwardTimeAfterTime) {
    for (int round = 0; round < 2; ++round) {
        DeleteFileW(kPhoto);
        EXPECT_EQ(Capture([&] {
                      const HWND dialog = FindWindowW(u"Dialog", u"zibCamera");
                      EXPECT_TRUE(dialog && !IsWindowVisible(dialog));
                      // This runs on the user's thread, so it returns only if the thread inside
                      // SHCameraCapture still dispatches messages.
                      EXPECT_EQ(SendMessageW(m_caller, WM_USER, 0, 0), 0) << "The caller's messages are served.";
                      m_phone->Key("enter");
                  }),
                  S_OK);
        EXPECT_EQ(m_capture.szFile, kPhoto);
        EXPECT_EQ(GetForegroundWindow(), m_caller);
    }
    // The StillQuality of 3 that Capture asks for comes out as JPEG quality 90.
    EXPECT_EQ(Convert({HostPath(kPhoto), "-format", "%Q", "info:"}), "90");
    EXPECT_TRUE(m_log.Has("IPC Play animation"));
    EXPECT_FALSE(m_log.Has("Fail Init Animation"));
    // Each wait moves past its match, so both rounds must have logged a closing.
    EXPECT_TRUE(WaitForLog("-WM_CLOSE") && WaitForLog("-WM_CLOSE"));
    ExpectCallerInFront();
}

TEST_F(CaptureService, CancellingTheCameraOrTheDialogGivesNoPhoto) {
    EXPECT_EQ(Capture([&] { EXPECT_TRUE(m_phone->Choose(IDM_CANCEL)); }), S_FALSE);
    EXPECT_EQ(m_capture.szFile, u"");
    ExpectCallerInFront();
    EXPECT_EQ(Capture([] { SendMessageW(FindWindowW(u"Dialog", u"zibCamera"), WM_CLOSE, 0, 0); }), S_FALSE);
    ExpectCallerInFront();
}

TEST_F(CaptureService, FailsWhenTheCameraRefusesToStartOrWarns) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"System\\State", u"Lock", DWORD{2});
    // The user has nothing to do here. The cue only confirms that the refusal was logged.
    EXPECT_TRUE(FAILED(Capture([] {}, "Device lock")));
    // Unlocked again, or the next capture would end at the lock and not reach the driver's fault.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"System\\State", u"Lock", DWORD{0});

    SetDriverFault(DriverFault::InitFails);
    EXPECT_TRUE(FAILED(Capture([&] { DismissWarning(); }, "IPC savefolder")));
    EXPECT_EQ(m_capture.szFile, u"");
    ExpectCallerInFront();
}

// A warning that is covered counts as a cancelled capture, while one that is dismissed, as in the
// test before, counts as a failure.
TEST_F(CaptureService, ReturnsWhenTheCallerCoversTheCamerasWarning) {
    SetDriverFault(DriverFault::InitFails);
    const auto user = [&] {
        ASSERT_TRUE(m_phone->WaitForFront("Dialog"));
        SetForegroundWindow(m_caller);
    };
    EXPECT_EQ(Capture(user, "IPC savefolder"), S_FALSE);
    ExpectCallerInFront();
}

TEST_F(CaptureService, SurvivesACameraThatIsKilled) {
    EXPECT_TRUE(FAILED(Capture([] { EXPECT_TRUE(SignalPhoneProgram("VestiCam", SIGKILL)); })));
    ExpectCallerInFront();
    EXPECT_EQ(Capture([&] { m_phone->Key("enter"); }), S_OK);
}

// A stopped process still exists but answers nothing. The destructor also demands that it has left
// the process list by the end.
TEST_F(CaptureService, GivesUpACameraThatHangs) {
    host::SetClockSpeed(10);
    EXPECT_TRUE(FAILED(Capture([] { EXPECT_TRUE(SignalPhoneProgram("VestiCam", SIGSTOP)); })));
    ExpectCallerInFront();
}

TEST_F(CaptureService, ReplacesACameraThatHungAfterItsLastCapture) {
    host::SetClockSpeed(5);
    // The camera is stopped before the dialog is closed, so the first call ends as cancelled with
    // a frozen program behind it. The second call must still get its photo.
    const auto user = [] {
        EXPECT_TRUE(SignalPhoneProgram("VestiCam", SIGSTOP));
        SendMessageW(FindWindowW(u"Dialog", u"zibCamera"), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(Capture(user), S_FALSE);
    EXPECT_EQ(Capture([&] { m_phone->Key("enter"); }), S_OK);
}

}  // namespace
