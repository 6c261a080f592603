/*
 * Runs the camera program through its failures: gates that keep it from starting, changes of
 * policy, battery and priority while it is open, driver faults, and files that cannot be written.
 * Most tests open the camera with a request, provoke the failure, dismiss the warning if there is
 * one, and then expect a reply and the program's exit. Code 6 answers policy, driver faults and a
 * lost screen; code 1 answers low battery, a takeover and a file that cannot be made. Tests that
 * loop over faults use one phone for all rounds, so each round has to end with the program gone.
 */
#include <sys/resource.h>

#include "camera/CCameraAP.h"
#include "camera/framework/CamRegistry.h"
#include "camera/tests/CameraFixture.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"

namespace {

constexpr WCHAR kPolicy[] = u"System\\Pictures\\Camera\\OEM\\DisablingConditions\\CSPValue";
constexpr WCHAR kLowBattery[] = u"SOFTWARE\\Drivers\\ZUL\\DisableCamera";

class CameraFailure : public CameraTest {
protected:
    CameraFailure() { UseFakeDriver(); }

    void InstallConcurrenceManager() { InstallOnPhone(TestPeer("FakeConcurrenceManager"), u"\\Windows\\Kovanta.dll"); }

    // Looks at one pixel near the corner of the viewfinder. With the tolerance of 8, greys from 72
    // to 88 pass, so the first frame's 80 is recognised and the second frame's 200 is not.
    bool ShowsReview() {
        const COLORREF inViewfinder = m_phone->Shoot().At(kViewfinder.left + 10, kViewfinder.top + 10);
        return testing::Value(inViewfinder, IsNearColor(RGB(kFirstFrameGrey, kFirstFrameGrey, kFirstFrameGrey), 8));
    }
};

TEST_F(CameraFailure, EachGateEndsTheProgramBeforeTheCameraIsOn) {
    Launch(u"/ani");
    EXPECT_TRUE(WaitForExit());

    const struct {
        LPCWSTR value;
        DWORD closed, open;
        const char* line;
    } gates[] = {{u"System\\State\\Lock", 2, 0, "Device lock. Vesticam return"},
                 {u"Drivers\\BuiltIn\\Camera\\SensorType", 0, 0xFFFF, "None camera SKU"},
                 {kLowBattery, 1, 0, "Low battery, then close camera AP"}};
    for (const auto& [value, closed, open, line] : gates) {
        RegWriteDword(HKEY_LOCAL_MACHINE, value, closed);
        Launch();
        EXPECT_TRUE(WaitForExit());
        EXPECT_TRUE(m_log.Has(line)) << line;
        // Opened again, so that the next round is stopped by its own gate and not by this one.
        RegWriteDword(HKEY_LOCAL_MACHINE, value, open);
    }

    // Unlike the gates above, the policy shows a warning, and the program ends only after it is
    // dismissed.
    RegWriteDword(HKEY_LOCAL_MACHINE, kPolicy, 1);
    Launch();
    DismissWarning();
    EXPECT_TRUE(WaitForExit());
    RegWriteDword(HKEY_LOCAL_MACHINE, kPolicy, 0);

    // This gate is closed by keys that merely exist. They are not removed again, so it comes last.
    RegCreateKey(HKEY_LOCAL_MACHINE, u"ControlPanel\\AR");
    RegCreateKey(HKEY_LOCAL_MACHINE, u"ControlPanel\\Detect");
    Launch();
    EXPECT_TRUE(WaitForExit());
    // Camera_Init of the fake logs this line. Its absence from the log shows that none of the
    // launches above reached the driver.
    EXPECT_FALSE(m_log.Has("fake driver: on"));
}

TEST_F(CameraFailure, ADriverWithoutItsEntriesEndsTheProgram) {
    // Replaces the fake driver with a library that loads but has none of the Camera_ functions.
    InstallOnPhone(TestPeer("FakeConcurrenceManager"), u"\\Windows\\VelmoCamera1.dll");
    Launch();
    EXPECT_TRUE(WaitForExit());
    EXPECT_TRUE(m_log.Has("Not export main APIs"));
}

TEST_F(CameraFailure, PolicyWarnsAndAborts) {
    OpenAndRequest();
    // A value of 2 is logged as 0 and leaves the camera running. Waiting for that line also proves
    // that the program follows the key before the change to 1 that matters.
    RegWriteDword(HKEY_LOCAL_MACHINE, kPolicy, 2);
    ASSERT_TRUE(WaitForLog("Camera_DISABLE_KEY 0"));
    RegWriteDword(HKEY_LOCAL_MACHINE, kPolicy, 1);
    DismissWarning("camera-policy");
    EXPECT_EQ(WaitForReply(), ErrorReply(6));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(CameraFailure, LowBatteryCancelsAndHasTheDriverWarn) {
    OpenAndRequest();
    // Exists before the battery value changes, so that the camera's signal cannot come too early
    // to be seen.
    const NamedEvent warning(u"ZULWarningCameraEvent");
    // The value is written before the event is set, so that a program that wakes up and reads it
    // finds 1.
    RegWriteDword(HKEY_LOCAL_MACHINE, kLowBattery, 1);
    NamedEvent(u"ZULDisableCameraEvent").Set();
    EXPECT_EQ(WaitForReply(), ErrorReply(1));
    EXPECT_TRUE(WaitUntil([&] { return warning.Signal().Wait(0); }));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(CameraFailure, AProgramOfHigherPriorityKeepsTheCamera) {
    InstallConcurrenceManager();
    RegWriteDword(HKEY_LOCAL_MACHINE, u"Test\\CameraTaken", 1);
    Launch();
    EXPECT_TRUE(WaitForExit());
    EXPECT_TRUE(m_log.Has("System has high priority program"));
    EXPECT_FALSE(m_log.Has("fake driver: on"));
}

TEST_F(CameraFailure, AProgramOfHigherPriorityTakesTheCameraOver) {
    InstallConcurrenceManager();
    OpenAndRequest();
    // RegisterWindowMessageW gives the same number for the same name in every process, so this is
    // the message that gCMGetNotifyMessage names to the camera.
    PostMessageW(FindWindowW(u"velmoVestiCam", u"Camera"), RegisterWindowMessageW(u"GiveUpCamera"), 0, 0);
    EXPECT_EQ(WaitForReply(), ErrorReply(1));
    EXPECT_TRUE(WaitForExit());
    EXPECT_TRUE(m_log.Has("fake manager: released"));
}

TEST_F(CameraFailure, ADriverThatCannotStartWarnsOnceAndAborts) {
    host::SetClockSpeed(10);
    for (const auto& [fault, line] : {std::pair{DriverFault::InitFails, "Init ErrorCode = 0"},
                                      {DriverFault::OutOfMemory, "Camera_Init() return out of memory."},
                                      {DriverFault::PreviewFails, "CameraBegin failed"}}) {
        SetDriverFault(fault);
        // OpenAndRequest would also wait for the line about entering the camera view, which a
        // camera whose driver cannot start need not reach.
        Open();
        ASSERT_TRUE(Send(LongRequest()));
        ASSERT_TRUE(WaitForLog(line));
        DismissWarning("camera-warning");
        EXPECT_EQ(WaitForReply(), ErrorReply(6));
        // Also shows that there was one warning only, as nobody would dismiss a second box and the
        // program would stay.
        ASSERT_TRUE(WaitForExit());
    }
}

TEST_F(CameraFailure, ACaptureWithoutAFrameWarnsAndAborts) {
    host::SetClockSpeed(20);
    for (const auto& [fault, line] : {std::pair{DriverFault::StillFails, "CameraBegin failed"},
                                      {DriverFault::NoFrame, "ERR_GET_IMAGEFRAME)"},
                                      {DriverFault::ShortFrame, "(X) Invalid parameter"}}) {
        SetDriverFault(fault);
        OpenAndRequest();
        m_phone->Key("enter");
        ASSERT_TRUE(WaitForLog(line));
        DismissWarning();
        EXPECT_EQ(WaitForReply(), ErrorReply(6));
        ASSERT_TRUE(WaitForExit());
        // No file may be left behind, not even an empty one.
        EXPECT_FALSE(GetFileAttributesW(kPhoto));
    }
}

// The fake blanks its buffer after the first frame and again in Camera_End, so a picture read from
// it too late would not be grey. Two or three frames must give the second grey, 200, and a single
// frame the first, 80. The tolerance of 2 leaves room for JPEG losses.
TEST_F(CameraFailure, ThePictureIsTheLastFrameAsItWasWhenTheDriverHeldIt) {
    host::SetClockSpeed(3);
    for (const auto& [fault, grey] : {std::pair{DriverFault::None, kSecondFrameGrey},
                                      {DriverFault::ThirdFrame, kSecondFrameGrey},
                                      {DriverFault::NoSecondFrame, kFirstFrameGrey}}) {
        SetDriverFault(fault);
        OpenAndRequest();
        m_phone->Key("enter");
        ASSERT_TRUE(WaitForReply());
        ASSERT_TRUE(WaitForExit());
        EXPECT_THAT(PixelOf(HostPath(kPhoto), 200, 200), IsNearColor(RGB(grey, grey, grey), 2));
    }
}

TEST_F(CameraFailure, LosingTheScreenDuringTheReviewAborts) {
    // Without a second frame the picture is dark grey, which is what ShowsReview looks for.
    SetDriverFault(DriverFault::NoSecondFrame);
    OpenAndRequest();
    m_phone->Key("enter");
    ASSERT_TRUE(WaitUntil([&] { return ShowsReview(); }));
    SetForegroundWindow(m_caller);
    EXPECT_EQ(WaitForReply(), ErrorReply(6));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(CameraFailure, AFileThatCannotBeMadeIsNoSuccess) {
    // A directory of the same name stands in the way of the photo.
    CreateDirectoryW(kPhoto);
    OpenAndRequest();
    m_phone->Key("enter");
    EXPECT_EQ(WaitForReply(), ErrorReply(1));
    EXPECT_TRUE(WaitForExit());
    // The one entry is that directory, so no temporary file may remain either.
    EXPECT_EQ(FindFiles(u"\\Temp\\*").size(), 1u);
}

TEST_F(CameraFailure, AfterAFailedWriteThePreviewReturnsForAnotherTry) {
    OpenAndRequest();
    // For as long as this lasts, no file of the program can grow. That silences its log too.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 1000 bytes. The hard limit stays, because an ordinary process
    // could not raise it again afterwards.
    const rlimit fullDisk{1000, usual.rlim_max};
    ASSERT_EQ(prlimit(pid_t(m_process->id), RLIMIT_FSIZE, &fullDisk, nullptr), 0);
    // Sent and not posted, so that the command has been handled before the limit is lifted.
    SendMessageW(m_camera, WM_COMMAND, IDM_CAPTURE, 0);
    prlimit(pid_t(m_process->id), RLIMIT_FSIZE, &usual, nullptr);
    EXPECT_THAT(FindFiles(u"\\Temp\\*"), testing::IsEmpty());
    EXPECT_FALSE(ShowsReview());

    // The same request is still open, so the second try can answer it.
    m_phone->Key("enter");
    ASSERT_TRUE(WaitForReply());
    EXPECT_TRUE(WaitForExit());
    EXPECT_EQ(ReadTags(HostPath(kPhoto), {"-ImageSize"}), "400 400\n");
}

}  // namespace
