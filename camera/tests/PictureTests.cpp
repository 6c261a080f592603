/*
 * Runs the camera application on the test phone with a host picture as its source, then compares
 * what the viewfinder shows and what the photo holds with that picture. A source has to be set
 * before the camera is opened and sent a request; the shutter key then leads to a reply and to the
 * application's exit, after which the photo is read. Settings, sounds and missing files are tried
 * along the same path. Comparisons allow a small difference, as scaling and JPEG both alter
 * pixels.
 */
#include "camera/CCameraAP.h"
#include "camera/tests/CameraFixture.h"
#include "platform/base/Files.h"
#include "tests/support/TestMicrophone.h"

namespace {

// The viewfinder is 200x200 with its corner at (20, 41), so its middle is (20 + 100, 41 + 100).
constexpr POINT kMiddle{120, 141};
constexpr RECT kGpsIcon = RECT::At(8, 246, 32, 44);

class CameraPicture : public CameraTest {
protected:
    /// Wider than high, in four colours, with a disc off its middle: any turn, mirror or stretch shows.
    static std::filesystem::path Landscape() {
        // The camera shows the middle square, 600x600 from column 150. Its centre (450, 300) is
        // about 36 pixels from the disc's centre and the radius is 120, so the middle of the
        // viewfinder is grey. The file name has a space in it, so the path must stay one argument
        // all the way.
        const auto file = ScratchPath("the scene.png");
        Convert({"-size",
                 "900x600",
                 "xc:#D02020",
                 "-fill",
                 "#20A040",
                 "-draw",
                 "rectangle 450,0 900,300",
                 "-fill",
                 "#2040C0",
                 "-draw",
                 "rectangle 0,300 450,600",
                 "-fill",
                 "#E0C030",
                 "-draw",
                 "rectangle 450,300 900,600",
                 "-fill",
                 "#808080",
                 "-draw",
                 "circle 420,280 420,400",
                 "-fill",
                 "white",
                 "-draw",
                 "rectangle 180,30 260,80",
                 "-fill",
                 "black",
                 "-draw",
                 "rectangle 640,520 720,570",
                 file});
        return file;
    }

    /// The mean difference of two pictures at the size of the viewfinder, out of 255.
    static double Difference(const std::string& first, const std::string& second) {
        // Scaling brings a crop of 600, a viewfinder of 200 and a photo of 400 to one size.
        // Without +repage a crop would keep its offset and be laid over the other picture out of
        // place. If one channel is off by 30 everywhere, the result is 10.
        return std::stod(Convert({first, second, "+repage", "-scale", "200x200", "-compose", "difference", "-composite",
                                  "-format", "%[fx:255*(mean.r+mean.g+mean.b)/3]", "info:"}));
    }

    // The photo is complete once this returns without a failure. A failing ASSERT leaves only this
    // helper, and the test itself goes on.
    void Capture() {
        m_phone->Key("softleft");
        ASSERT_TRUE(WaitForReply());
        ASSERT_TRUE(WaitForExit());
    }

    COLORREF Middle() { return m_phone->Shoot().At(kMiddle.x, kMiddle.y); }

    /// The colour in the middle of the preview once the command has changed it.
    COLORREF MiddleAfter(UINT command) {
        // The colour is read before the command is sent, so a command that leaves the middle as it
        // is runs into the timeout and fails. Callers must therefore choose a setting that isn't
        // already in force.
        const COLORREF before = Middle();
        EXPECT_TRUE(m_phone->Choose(command));
        EXPECT_TRUE(WaitUntil([&] { return Middle() != before; })) << command;
        return Middle();
    }
};

TEST_F(CameraPicture, PreviewReviewAndPhotoAllShowTheMiddleOfTheSource) {
    const std::string source = Landscape();
    StartPhone({"--camera", source});
    OpenAndRequest();
    const std::string middle = source + "[600x600+150+0]";
    // This only names the file and the part to cut out, so each Difference reads what the latest
    // Shoot has left there.
    const std::string viewfinder = ScratchPath("screenshot.png").string() + "[200x200+20+41]";
    m_phone->Shoot("camera-preview");
    EXPECT_LT(Difference(middle, viewfinder), 4);

    // The review stays until the reply is taken.
    m_phone->Key("enter");
    ASSERT_TRUE(WaitUntil([&] { return m_log.Has("Save Image OK"); }));
    m_phone->Shoot("camera-review");
    EXPECT_LT(Difference(middle, viewfinder), 4);

    ASSERT_TRUE(WaitForReply());
    EXPECT_TRUE(WaitForExit());
    EXPECT_LT(Difference(middle, HostPath(kPhoto)), 2);
    // Shows that the picture is neither mirrored nor turned. The white box begins at (180, 30),
    // which is (30, 30) in the square and (20, 20) at two thirds of the size; (40, 30) is inside
    // it. The black box likewise covers (350, 360).
    EXPECT_THAT(PixelOf(HostPath(kPhoto), 40, 30), IsNearColor(RGB(255, 255, 255), 2));
    EXPECT_THAT(PixelOf(HostPath(kPhoto), 350, 360), IsNearColor(RGB(0, 0, 0), 2));
    EXPECT_EQ(ReadTags(HostPath(kPhoto), {"-ImageSize", "-ExifImageWidth", "-Orientation", "-Make", "-Model"}),
              "400 400\n400\n1\nVelmo\nVelmo Linux Phone\n");
}

TEST_F(CameraPicture, ASourceThatIsStoredOnItsSideComesOutUpright) {
    const std::string upright = Landscape(), stored = ScratchPath("stored.jpg");
    // The picture is stored a quarter turn anticlockwise, and orientation 6 asks for the clockwise
    // turn that undoes it. Were the tag ignored, the photo would lie on its side.
    Convert({upright, "-rotate", "270", stored});
    WriteTags(stored, {"-Orientation=6"});
    StartPhone({"--camera", stored});
    OpenAndRequest();
    Capture();
    EXPECT_LT(Difference(upright + "[600x600+150+0]", HostPath(kPhoto)), 3);
}

TEST_F(CameraPicture, ASourceOfOddWidthFillsThePhotoToItsEdges) {
    // 301 can't be halved evenly, so the crop has to round.
    Convert({"-size", "301x200", "xc:white", ScratchPath("white.png")});
    StartPhone({"--camera", ScratchPath("white.png")});
    OpenAndRequest();
    Capture();
    // The minimum is the darkest value in the photo, from 0 to 1. A single dark row or column at
    // an edge would pull it below 0.98, about 250 of 255.
    EXPECT_GT(std::stod(Convert({HostPath(kPhoto), "-format", "%[fx:minima]", "info:"})), 0.98);
}

TEST_F(CameraPicture, ExposureAndWhiteBalanceChangePreviewAndPhoto) {
    StartPhone({"--camera", Landscape()});
    OpenAndRequest();
    const COLORREF neutral = Middle();
    EXPECT_THAT(neutral, IsNearColor(RGB(128, 128, 128), 8));
    // 15503 brightens, 15507 darkens and 15505 brings back exactly the neutral colour. The order
    // matters, since each command must change what the one before it has set.
    EXPECT_GT(GetGValue(MiddleAfter(15503)), GetGValue(neutral) + 40);
    EXPECT_LT(GetGValue(MiddleAfter(15507)), GetGValue(neutral) - 40);
    EXPECT_EQ(MiddleAfter(15505), neutral);
    for (const UINT whiteBalance : {15510, 15509, 15512})
        EXPECT_NE(MiddleAfter(whiteBalance), neutral);
    // Back to neutral before the last colour, so that 15511 is measured on its own.
    EXPECT_EQ(MiddleAfter(15508), neutral);

    const COLORREF cooled = MiddleAfter(15511);
    EXPECT_GT(GetBValue(cooled), GetRValue(cooled) + 30);
    // The bluish setting is still in force here, and the middle of the photo must match what the
    // preview showed.
    Capture();
    EXPECT_THAT(PixelOf(HostPath(kPhoto), 200, 200), IsNearColor(cooled, 8));
}

TEST_F(CameraPicture, WithoutAWorkingCameraItShowsACardAndTheGpsLevel) {
    // This has to be set before the camera opens.
    setenv("VESTIGA_CAMERA", "/dev/null", true);
    OpenAndRequest();
    const Screenshot before = m_phone->Shoot("camera-card");
    // One light colour must fill most of the viewfinder. The point (30, 50) lies near its top left
    // corner.
    EXPECT_GT(before.Count(kViewfinder, before.At(30, 50)), 30000);
    EXPECT_GT(GetGValue(before.At(30, 50)), 200);

    const auto icon = [](const Screenshot& shot) {
        std::vector<COLORREF> pixels;
        for (int y = kGpsIcon.top; y < kGpsIcon.bottom; ++y) {
            for (int x = kGpsIcon.left; x < kGpsIcon.right; ++x)
                pixels.push_back(shot.At(x, y));
        }
        return pixels;
    };
    EXPECT_TRUE(WaitUntil([&] {
        // The level is stored again on each try, before the screenshot that may show it.
        RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VelmoGeoservice", u"GPSSignalStrength", DWORD{5});
        return icon(m_phone->Shoot("camera-gps")) != icon(before);
    }));

    // Taken after the icon has changed, so that a difference at (200, 270) comes from the menu.
    const Screenshot closed = m_phone->Shoot();
    m_phone->Key("softright");
    EXPECT_TRUE(WaitUntil([&] { return m_phone->Shoot("camera-menu").At(200, 270) != closed.At(200, 270); }));
    EXPECT_EQ(GetForegroundWindow(), m_camera);
}

TEST_F(CameraPicture, ASourceThatIsNoPictureIsADriverFailure) {
    WriteHostFile(ScratchPath("notes.jpg"), "no picture at all");
    StartPhone({"--camera", ScratchPath("notes.jpg")});
    Open();
    ASSERT_TRUE(Send(LongRequest()));
    // The failure is first shown on the phone, so the warning is dismissed before the reply is
    // awaited.
    DismissWarning();
    EXPECT_EQ(WaitForReply(), ErrorReply(6));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(CameraPicture, TheShutterSoundsUnlessItIsTurnedOff) {
    PlugInMicrophone(440);
    UseFakeDriver();
    // The silent run comes first, before a shutter has sounded. The second run starts the camera
    // anew, so the value must be read again rather than kept.
    for (const DWORD disabled : {1, 0}) {
        RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\General", u"DisableShutterSound", disabled);
        OpenAndRequest();
        Capture();
        EXPECT_EQ(HearSpeaker().peak > 0.05, !disabled);
    }
}

TEST_F(CameraPicture, AForcedShutterLeavesAMutedPhoneMuted) {
    PlugInMicrophone(440);
    UseFakeDriver();
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\Captparam", u"FES", DWORD{1});
    // The volume is zero before the camera starts. The shutter must be heard all the same, and the
    // volume must be zero again afterwards.
    waveOutSetVolume(0);
    OpenAndRequest();
    Capture();
    EXPECT_GT(HearSpeaker().peak, 0.05);
    EXPECT_EQ(waveOutGetVolume(), 0u);
}

TEST_F(CameraPicture, ServesWithoutItsArt) {
    // The files are removed before the phone starts. The missing art may cost a log entry, but
    // neither the preview nor the photo.
    for (const LPCWSTR file : {u"Vesticam_bk.bmp", u"Vesticam_bk1.bmp", u"vg_gps_00.bmp", u"Vesticam_shutter.wav"})
        RemoveFromImage(u"\\Windows\\" + std::u16string(file));
    Convert({Landscape(), "BMP3:" + ScratchPath("scene.bmp").string()});
    StartPhone({"--camera", ScratchPath("scene.bmp")});
    OpenAndRequest();
    EXPECT_THAT(Middle(), IsNearColor(RGB(128, 128, 128), 8));
    Capture();
    EXPECT_TRUE(GetFileAttributesW(kPhoto));
    EXPECT_TRUE(m_log.Has("Fail Init Animation"));
}

}  // namespace
