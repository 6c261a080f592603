/*
 * Runs the help viewer, the map program and the about library as a program on the phone would, and
 * checks what comes out. Requests to open something on the host are read back with
 * NextHostRequest, and the map picker's answer is read from the registry. Dialogs are worked by
 * the test in the place of a user, so each step waits for the right window first.
 */
#include <future>

#include <gmock/gmock.h>

#include "platform/base/Format.h"
#include "platform/base/Libraries.h"
#include "platform/base/Processes.h"
#include "platform/base/Registry.h"
#include "platform/shell/AboutBox.h"
#include "platform/windows/Windows.h"
#include "tests/support/HostRequests.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"

namespace {

using namespace testing;

constexpr WCHAR kMapProgram[] = u"\\Program Files\\GoogleMaps\\GoogleMaps.exe";

// False also when the process could not be started.
bool Ends(const std::optional<Process>& process) {
    return process && WaitUntil([&] { return process->ended.Wait(0); });
}

/// What the map program answers when the user does this in its dialog.
std::string Picked(TestPhone& phone, std::u16string_view switches, const std::function<void()>& user) {
    // The name after -LATLONGRET is the registry value that receives the answer, read below once
    // the program has ended.
    const auto map = CreateProcessW(kMapProgram, Format(u"-LATLONGPICKER %s -LATLONGRET \"A\" -ZOOM \"15\"", switches));
    EXPECT_TRUE(phone.WaitForFront("Dialog"));
    EXPECT_TRUE(FindWindowW(u"GoogleMapsMobile", nullptr));
    user();
    EXPECT_TRUE(Ends(map));
    return ToUtf8(RegistryGetString(HKEY_LOCAL_MACHINE, u"Software\\Google\\GoogleMaps", u"A").value_or(u"none"));
}

TEST(Help, OpensThePageAtEachAnchorThatTheJournalUses) {
    const std::string page = ReadPhoneFile(u"\\Windows\\Viravudi.htm");
    for (const std::string anchor : {"Main_Contents", "create", "use", "edit"}) {
        EXPECT_THAT(page, HasSubstr("id=\"" + anchor + '"'));
        ASSERT_TRUE(CreateProcessW(u"peghelp.exe", u"file:Viravudi.htm#" + ToUtf16(anchor)));
        EXPECT_THAT(NextHostRequest(),
                    ElementsAre("xdg-open", AllOf(StartsWith("file:///"), EndsWith("/Viravudi.htm#" + anchor))));
    }
}

TEST(Help, OpensNothingButHelpPages) {
    // This page does exist, so its request can't be refused for lack of a file.
    WritePhoneFile(u"\\Temp\\Other.htm", "<p>");
    for (const auto* request : {"file:Missing.htm", "file:..\\Temp\\Other.htm", "file:peghelp.exe", "tel:123"})
        EXPECT_EQ(RunCommand({HostPath(u"\\Windows\\peghelp.exe"), request}).exitCode, 1) << request;
}

TEST(MapProgram, ShowsAPlaceOnTheDesktopsMap) {
    TestPhone phone;
    EXPECT_TRUE(Ends(CreateProcessW(
        kMapProgram,
        u"-URL \"https://maps.example/gmm/x?action=LOCN&title=A%20B&a=@latlon:-33.85680000,151.21530000\"")));
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", "geo:-33.85680000,151.21530000"));
}

TEST(MapProgram, AnswersTheStartPositionOrThatNothingWasPicked) {
    TestPhone phone;
    const std::u16string start = u"-LATLONGPICKERSTARTPOS \"48.137000,-11.575000\"";
    EXPECT_EQ(Picked(phone, start, [&] { EXPECT_TRUE(phone.Choose(IDOK)); }), "48.137000,-11.575000");
    // The pair stands for no choice. It can't be mistaken for a place, as no longitude goes beyond
    // 180.
    EXPECT_EQ(Picked(phone, start, [&] { phone.Key("back"); }), "2147.483647,2147.483647");
}

TEST(MapProgram, AsksAgainUntilThePlaceIsOnTheEarth) {
    TestPhone phone;
    // Latitude 91 is refused with a message whose parent is the form. After it is dismissed, only
    // the latitude is typed again, so the result shows that the form kept the longitude, and that
    // the comma in -70,5 was read as a decimal point.
    const auto user = [&] {
        const HWND form = GetForegroundWindow();
        phone.Type("91");
        phone.Key("down");
        phone.Type("-70,5");
        phone.Shoot("map-picker");
        phone.Key("enter");
        ASSERT_TRUE(WaitUntil([&] { return GetParent(GetForegroundWindow()) == form; }));
        ASSERT_TRUE(phone.Choose(IDOK));
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == form; }));
        phone.Key("up");
        phone.Type("-33.45");
        phone.Key("enter");
    };
    EXPECT_EQ(Picked(phone, u"-LATLONGPICKERSTARTPOS \"1,2\"", user), "-33.450000,-70.500000");
}

TEST(AboutLibrary, ShowsTheNameAndTheYears) {
    TestPhone phone;
    const HMODULE library = LoadLibraryW(kAboutLibrary);
    const auto create = GetProcAddressAs<CreateAboutBoxFunction>(library, kCreateAboutBoxOrdinal);
    const auto release = GetProcAddressAs<ReleaseAboutBoxFunction>(library, kReleaseAboutBoxOrdinal);
    ASSERT_TRUE(create && release);

    // Needs a second thread, because Show does not return until its dialog is closed, and this is
    // what closes it.
    auto read = std::async(std::launch::async, [&] {
        EXPECT_TRUE(phone.WaitForFront("Dialog"));
        std::string texts;
        for (HWND child = GetWindow(GetForegroundWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            texts += ToUtf8(GetWindowTextW(child));
        EXPECT_TRUE(phone.Choose(IDOK));
        return texts;
    });
    IAboutBox* box = create();
    box->SetProductName(u"Viravudi");
    box->SetYears(2008, 2024);
    box->Show({});
    // The box goes before the library does, since the code that releases it lives there.
    release(box);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_THAT(read.get(), AllOf(HasSubstr("Viravudi"), HasSubstr("2008–2024")));
}

}  // namespace
