/*
 * Checks how the camera's settings are read from the registry, corrected and stored again, and in
 * which order the sensor's properties reach the driver. The settings tests write raw values, load
 * them and read back what the registry then holds. The sensor test compares the fake driver's log,
 * so both the order and the values count.
 */
#include "camera/SensorControl.h"
#include "camera/framework/CamRegistry.h"
#include "camera/tests/CameraFixture.h"

namespace {

// 4100 is 0x1004. The first test also loads with 4, which lacks the bit 0x1000, and then gets the
// main camera although the second was stored.
constexpr DWORD kTwoCameras = 4100;

void Set(std::u16string_view name, DWORD value) {
    RegWriteDword(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\" + std::u16string(name), value);
}

TEST(CameraSettings, AProfileIsPutRightAndStoredAgain) {
    CameraSettings settings;
    settings.LoadDefaultSettings(kTwoCameras);
    EXPECT_EQ(settings.currentProfile.mainCameraSize, 16u);

    Set(u"P1\\Enable", 1);
    Set(u"P1\\Property", 1);
    // 0x13 is stored again as 3, its low four bits. The size 100 is 64 + 32 + 4 and comes back as
    // 64.
    Set(u"P1\\CaptureType", 0x13);
    Set(u"P1\\MainCamCaptSize", 100);
    Set(u"Common\\ActiveCameraID", 2);
    settings.LoadDefaultSettings(kTwoCameras);
    EXPECT_EQ(settings.camera, ActiveCamera::Second);
    settings.SaveSettings();
    EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\P1\\CaptureType"), 3u);
    EXPECT_EQ(RegReadDword(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\P1\\MainCamCaptSize"), 64u);
    std::array<std::byte, 116> block;
    EXPECT_TRUE(RegReadBinary(HKEY_CURRENT_USER, u"Software\\Velmo\\VestiCam\\1.11\\Preferences\\Values", block));

    settings.LoadDefaultSettings(4);
    EXPECT_EQ(settings.camera, ActiveCamera::Main);
}

TEST(CameraSettings, AModelOfAnotherDeviceFamilyIsReplaced) {
    const std::u16string key = u"SOFTWARE\\Velmo\\VestiCam\\Captparam\\ExifInfo\\";
    RegWriteString(HKEY_LOCAL_MACHINE, key + u"FamilyName", u"Quarz");
    // An empty model is replaced, and so is one that contains the family name in whatever case;
    // other names stay.
    const std::pair<LPCWSTR, LPCWSTR> cases[] = {
        {u"", u"Velmo Linux Phone"}, {u"Velmo QUARZ 2", u"Velmo Linux Phone"}, {u"Mine", u"Mine"}};
    for (const auto& [stored, expected] : cases) {
        RegWriteString(HKEY_LOCAL_MACHINE, key + u"Model", stored);
        // Loading alone corrects the stored model, with no SaveSettings.
        CameraSettings().LoadDefaultSettings(kTwoCameras);
        EXPECT_EQ(RegReadString(HKEY_LOCAL_MACHINE, key + u"Model"), expected);
    }
}

TEST(SensorControl, WritesThePropertiesInTheDriversOrder) {
    InstallOnPhone(TestPeer("FakeCameraDriver"), u"\\Windows\\VelmoCamera1.dll");
    DriverBinding driver;
    ASSERT_TRUE(driver.Bind());
    SettingsBlock settings;
    SensorControl sensor(driver, settings);
    const auto written = [&](SensorSetup setup) {
        // The log starts just before Apply, so the text holds this call's writes and no earlier
        // ones.
        const DebugOutput log;
        EXPECT_TRUE(sensor.Apply(setup));
        return log.Text();
    };

    // The fake reports levels that are out of range.
    EXPECT_EQ(written(sensor.FirstSetup(ActiveCamera::Main)), "(10=1)(2=1)(5=4)(4=2)(6=2)(7=2)(9=2)(8=2)");
    // 12 reaches the driver as 8, in property 5.
    sensor.SetExposure(12);
    sensor.SelectWhiteBalance(std::nullopt);
    EXPECT_EQ(written(sensor.FirstSetup(ActiveCamera::Main)), "(5=8)(6=2)(7=2)(8=2)(4=2)(9=2)(10=1)(2=2)");
    // The first call without a value led to 2=2, written last; after this one property 2 is back
    // at 1 and follows two writes to property 10.
    sensor.SelectWhiteBalance(std::nullopt);
    EXPECT_EQ(written(SensorSetup::PreviousColor), "(10=1)(10=256)(2=1)(6=2)(7=2)");
}

}  // namespace
