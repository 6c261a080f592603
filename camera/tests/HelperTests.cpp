/*
 * Tests the camera's helpers: the command line, frame buffers, the resource list, error boxes,
 * display access, stress tool detection and sound. The plain tests call the helpers directly, and
 * the CameraHelpers tests start a phone first because they need windows, a display or processes.
 * The Speaker tests play a generated tone and judge it by what arrives in the speaker's file.
 * Where a call blocks until the user acts, a second thread plays the user.
 */
#include <future>
#include <numeric>

#include "camera/framework/CamFramework.h"
#include "camera/framework/CamRegistry.h"
#include "camera/helpers/CResourceList.h"
#include "camera/helpers/CommandLine.h"
#include "camera/helpers/Device.h"
#include "camera/helpers/DirectDisplay.h"
#include "camera/helpers/FrameDib.h"
#include "camera/helpers/SoundPlayer.h"
#include "camera/helpers/YuvFrames.h"
#include "camera/tests/CameraFixture.h"
#include "platform/base/Format.h"
#include "platform/shell/Dialogs.h"
#include "platform/windows/Gapi.h"
#include "tests/support/TestMicrophone.h"

namespace {

using namespace CamGFunc;
using testing::ElementsAre;
using CameraHelpers = CameraTest;

TEST(CameraCommandLine, KeepsAModeOnlyWhenThePhoneHasAnEnabledProfileForIt) {
    // The same switch gives 0 here, with no profile in the registry, and 5 below, once P1 enables
    // that type.
    EXPECT_EQ(ParseCommandLine(u"/pa").captureMode, 0u);
    int profile = 0;
    for (const auto& [type, enabled] : {std::pair{5, 1}, {3, 1}, {1, 1}, {4, 0}, {4, 1}}) {
        const std::u16string key = Format(u"SOFTWARE\\Velmo\\Camera\\P%d\\", ++profile);
        RegWriteDword(HKEY_LOCAL_MACHINE, key + u"CaptureType", type);
        RegWriteDword(HKEY_LOCAL_MACHINE, key + u"Enable", enabled);
    }
    // The switch /c gives 255 although no profile has that type, and an empty line gives all bits
    // set.
    const std::pair<LPCWSTR, DWORD> cases[] = {{u"/pa", 5}, {u"-p", 3}, {u"-velmoipc /ani", 0}, {u"-velmoipc -v", 1},
                                               {u"/m", 0},  {u"/b", 0}, {u"/c", 255},           {u"", 0xFFFFFFFF}};
    for (const auto& [line, mode] : cases)
        EXPECT_EQ(ParseCommandLine(line).captureMode, mode) << ToUtf8(line);
}

TEST(CameraCommandLine, ReadsTheNumbersThatAreAllowed) {
    // The quotes around the whole line and the spaces outside them are dropped before the switches
    // are read.
    const CommandLine good = ParseCommandLine(u" \"-velmoipc /fmt16 -r512 /_audio7 /q93\" ");
    EXPECT_EQ(good.cleaned, u"-velmoipc /fmt16 -r512 /_audio7 /q93");
    EXPECT_TRUE(good.isIpc);
    EXPECT_THAT((std::array{good.captureFormat, good.resolution, good.audio, good.jpegQuality}),
                ElementsAre(16u, 512u, 7u, 93u));
    // Numbers that are not allowed leave 0 behind, while a missing audio switch leaves no value at
    // all.
    const CommandLine bad = ParseCommandLine(u"/fmt7 /r300");
    EXPECT_THAT((std::array{bad.captureFormat, bad.resolution, bad.audio}), ElementsAre(0u, 0u, std::nullopt));
}

TEST(YuvFrames, TurnsAndRearrangesEveryPlane) {
    // A frame of 6x2 has 12 bytes of luma and two chroma planes of 3x1, which makes 18.
    constexpr SIZE kSize{6, 2};
    std::array<BYTE, 18> frame, result, back;
    std::iota(frame.begin(), frame.end(), 0);
    ASSERT_TRUE(RotateYuv420Planar90(frame, result, kSize));
    // The turn is clockwise: the left column, read from the bottom, becomes the first row, 6 and
    // 0. A chroma plane of 3x1 becomes 1x3, so its bytes keep their order.
    EXPECT_THAT(result, ElementsAre(6, 0, 7, 1, 8, 2, 9, 3, 10, 4, 11, 5, 12, 13, 14, 15, 16, 17));
    ASSERT_TRUE(RotateYuv420Planar180(frame, result, kSize));
    // Each plane is reversed within itself, so chroma stays behind luma and the two planes do not
    // mix.
    EXPECT_THAT(result, ElementsAre(11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 14, 13, 12, 17, 16, 15));
    ASSERT_TRUE(SplitChromaPlanes(frame, result, kSize) && JoinChromaPlanes(result, back, kSize));
    // The chroma is taken as pairs. The second byte of each pair goes to the first plane and the
    // first byte to the second.
    EXPECT_THAT(std::vector(result.begin() + 12, result.end()), ElementsAre(13, 15, 17, 12, 14, 16));
    EXPECT_EQ(back, frame);
    // One byte too few in the target is refused.
    EXPECT_FALSE(RotateYuv420Planar90(frame, std::span(result).first(17), kSize));
}

TEST(FrameDib, IsWidenedAndUsedAgain) {
    FrameDib dib;
    ASSERT_TRUE(CreateFrameDib({101, 10}, dib, 16, DibContents::Keep));
    // The width of 101 is widened to 104, which gives 104 * 10 * 2 = 2080 bytes.
    EXPECT_EQ(dib.rowExtra, 3);
    EXPECT_EQ(dib.bits.size(), 104u * 10 * 2);
    dib.bits[0] = 9;
    ASSERT_TRUE(CreateFrameDib({103, 10}, dib, 16, DibContents::Keep));
    // A width of 103 fits into the same 104, so the bitmap is used again and the 9 survives.
    EXPECT_EQ(dib.bits[0], 9);
    EXPECT_FALSE(CreateFrameDib({103, 10}, dib, 8, DibContents::Keep));
    EXPECT_TRUE(FreeFrameDib(dib));
    // The first call empties the record, so there is nothing left to free.
    EXPECT_FALSE(FreeFrameDib(dib));
}

TEST(CResourceList, DestroysWhatItOwns) {
    struct Holder : CResourceList::Node {
        std::shared_ptr<int> held = std::make_shared<int>();
    };
    auto holder = std::make_unique<Holder>();
    // The weak pointer watches the node without keeping it alive. After the move the list is its
    // only owner.
    const std::weak_ptr held = holder->held;
    CResourceList list;
    list.Add(std::move(holder));
    EXPECT_FALSE(held.expired());
    list.FreeAll();
    EXPECT_TRUE(held.expired());
}

TEST_F(CameraHelpers, AnErrorBoxThatWouldOfferToAbortOffersToRetry) {
    StartPhone();
    // The box blocks this thread until it is closed, so another one presses the button.
    const auto user = std::async(std::launch::async, [&] { EXPECT_TRUE(m_phone->Choose(IDRETRY)); });
    EXPECT_EQ(ShowErrorBox(m_caller, 1, 2, 2), IDRETRY);
}

TEST_F(CameraHelpers, GapiGivesTheSameFrameBufferAsTheEscape) {
    StartPhone();
    RawFrameBufferInfo display{};
    ASSERT_EQ(IAGapiOpen(m_caller, display), DisplayAccess::RawFrameBuffer);
    EXPECT_EQ(GXGetDisplayProperties().cbyPitch, 480);
    // There is no buffer to draw into before GXOpenDisplay has been called.
    EXPECT_EQ(GXBeginDraw(), nullptr);
    ASSERT_TRUE(GXOpenDisplay(m_caller));
    EXPECT_EQ(GXBeginDraw(), display.pFramePointer);
}

TEST_F(CameraHelpers, TheStressToolIsRememberedOnceItHasRun) {
    StartPhone();
    RegCreateKey(HKEY_LOCAL_MACHINE, u"ControlPanel\\AR");
    EXPECT_FALSE(DetectStressTool());
    // The camera program itself is installed under the tool's name, so that a process called
    // hopper.exe runs.
    InstallOnPhone(SystemProgram("VestiCam"), u"\\Windows\\hopper.exe");
    m_process = CreateProcessW(u"hopper.exe", u"-velmoipc");
    EXPECT_TRUE(WaitForLog("DT WREG"));
    ASSERT_TRUE(WaitForExit());
    // That process has ended by now, so the answer must come from what was remembered.
    EXPECT_TRUE(DetectStressTool());
}

class Speaker : public testing::Test {
protected:
    Speaker() {
        PlugInMicrophone(440);
        const auto tone = ScratchPath("tone.wav");
        RunTool({"sox", "-n", "-r", "8000", "-b", "16", "-c", "1", tone, "synth", "0.2", "sine", "1000"});
        WritePhoneFile(kTone, ReadHostFile(tone));
    }

    // The file name carries the number 7, so WaveResource{7} and this path lead to the same tone.
    static constexpr WCHAR kTone[] = u"\\Windows\\camera_tests.7.WAVE";
    SoundPlayer m_player;
};

TEST_F(Speaker, RefusesAWaveThatIsShorterThanItsHeader) {
    // A usual wave header has 44 bytes, so 43 is one too few.
    WritePhoneFile(u"\\Temp\\cut.wav", ReadPhoneFile(kTone).substr(0, 43));
    EXPECT_EQ(m_player.PlayWaveFile(u"\\Temp\\cut.wav", 1), MMSYSERR_INVALPARAM);
    EXPECT_EQ(m_player.PlayWaveFile(u"\\Temp\\missing.wav", 1), MMSYSERR_INVALPARAM);
    EXPECT_FALSE(std::filesystem::exists(SpeakerFile()));
}

TEST_F(Speaker, AForcedSoundIsHeardOnAMutedPhoneWhichStaysMuted) {
    constexpr WCHAR kOverride[] = u"ControlPanel\\Notifications\\ShellOverrides\\Mode";
    WritePhoneFile(u"\\Windows\\FES.ini", "");
    RegWriteDword(HKEY_CURRENT_USER, kOverride, 2);
    waveOutSetVolume(0);
    m_player.InitSound(AudioMode::Shutter);
    // SND_SYNC returns after the sound has ended, so the checks below see the whole tone and the
    // settings as they are left.
    ASSERT_TRUE(m_player.CamPlaySound(WaveResource{7, nullptr}, SND_SYNC));
    EXPECT_NEAR(HearSpeaker().hertz, 1000, 10);
    EXPECT_GT(HearSpeaker().peak, 0.1);
    // The volume and the override read as they were set before the sound, although it was loud
    // enough to be heard.
    EXPECT_EQ(waveOutGetVolume(), 0u);
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, kOverride), 2u);
}

TEST_F(Speaker, ANewSoundEndsOneThatLoops) {
    const DebugOutput log;
    ASSERT_TRUE(m_player.CamPlaySound(kTone, SND_LOOP, 10000));
    // Waits until the loop has really produced sound, so that the second call has something to
    // end.
    ASSERT_TRUE(WaitUntil([] { return !ReadHostFile(SpeakerFile()).empty(); }));
    EXPECT_TRUE(m_player.CamPlaySound(kTone, SND_SYNC));
    EXPECT_FALSE(log.Has("TimeOut"));
}

}  // namespace
