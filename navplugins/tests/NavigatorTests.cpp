/*
 * Loads the plug-ins as libraries and drives them through IQuartzelNavigator, mostly against a
 * test program that is copied to where the navigator would be. That program runs in its own
 * process and appends what it is told to \Told.txt, which the tests compare to the letter with the
 * texts in the PlugIn constants. The fixture fills the registry and \Reply.txt before a plug-in is
 * loaded. Tests that expect a wait to run out raise the clock speed, so that it ends soon.
 */
#include <cmath>
#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include "navplugins/interface/QuartzelNavigator.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Host.h"
#include "platform/base/Libraries.h"
#include "platform/base/Registry.h"
#include "platform/windows/Windows.h"
#include "tests/support/HostRequests.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"
#include "tests/support/Tools.h"

using namespace std::string_literals;

namespace {

constexpr NavPoint kSantiago{.longitude = -70.648274, .latitude = -33.456944};

/// Fast enough for a wait that is meant to run out, and slow enough for one that a peer on a busy machine must meet.
constexpr double kImpatient = 200;
constexpr double kPatient = 2;

struct PlugIn {
    std::string name;
    LPCWSTR library;
    LPCWSTR program;
    std::string windowClass;
    std::string toldOfSantiago;
    std::string toldOfViews;  ///< views 0 to 5, once it runs
};

// Coordinates are in hundred-thousandths, cut toward zero: -70.648274 becomes -7064827. A zero
// byte ends each request, and the s suffix keeps those bytes in the string. Views 1, 2 and 4
// arrive as menus 1, 3 and 2, while 3 and 5 both arrive as menu 0.
const PlugIn kTomTom{
    "TomTom",
    u"Routelay_TomTom.dll",
    u"\\Program Files\\Navigator\\TomTom Navigator.exe",
    "MunichWinClass",
    "run [hidden]\nNavigateToCoordinatesV01|-7064827|-3345694||\0\n"s,
    "NavigateToHomeV01|\0\nSwitchToMenuViewV01|1|\0\nSwitchToMenuViewV01|3|\0\nSwitchToMenuViewV01|0|\0\n"
    "SwitchToMenuViewV01|2|\0\nSwitchToMenuViewV01|0|\0\n"s};
const PlugIn kCoPilot{"CoPilot",
                      u"Routelay_CoPilot.dll",
                      u"\\Apps\\CoPilot\\CoPilot.exe",
                      "CoPilot WndCls",
                      "run [-background]\ntrip -33456944,-70648274\n",
                      "screen 2\nscreen 4\nscreen 3\nscreen 1\nscreen 5\nscreen 1\n"};
// The window class is empty because the program ends before it makes a window, and the test then
// leaves out its window checks. Each command is a run of its own; "run []" had an empty argument
// and the last "run" had none.
const PlugIn kPaPaGo{"PaPaGo",
                     u"Routelay_PaPaGo.dll",
                     u"\\Apps\\PaPaGo.exe",
                     "",
                     "run [AppRunNaviTo -70648274 -33456944 ]\n",
                     "run [AppRunHome]\nrun [AppRunMyPoi]\nrun [AppRunRecent]\nrun []\nrun [AppRunFindRoad]\nrun\n"};
const PlugIn kNavitel{
    "Navitel",
    u"Routelay_NaviTel.dll",
    u"\\Program Files\\CNT\\Navitel Navigator\\Navitel.exe",
    "navitel",
    "run [-StartInBG]\nNAVITEL_GOTO_MESSAGE -421433370 -199578445\n",
    "NAVITEL_GOHOME_MESSAGE 0 0\nNAVITEL_MAINMENU_MESSAGE 0 0\nNAVITEL_FINDHISTORY_MESSAGE 0 0\n"
    "NAVITEL_MAINMENU_MESSAGE 0 0\nNAVITEL_FINDBYADDRESS_MESSAGE 0 0\nNAVITEL_MAINMENU_MESSAGE 0 0\n"};

// PrintToStringParamName builds the test names from this text, so a plug-in's name may hold only
// characters that a test name allows.
void PrintTo(const PlugIn& plugIn, std::ostream* out) {
    *out << plugIn.name;
}

/// A plug-in, loaded by name as the journal loads it.
class Navigator {
public:
    explicit Navigator(LPCWSTR library) : m_library(LoadLibraryW(library)) {
        // The template argument is the type of the declared function, so a changed signature in
        // the interface header changes this call too.
        EXPECT_EQ(GetProcAddressAs<decltype(GetNavigator)>(m_library, u"GetNavigator")(&m_object), 1);
    }

    ~Navigator() {
        // The object's code lies in the library, so it has to be released before FreeLibrary.
        // Releasing null is answered with 0 and does no harm to the release that follows.
        const auto release = GetProcAddressAs<decltype(ReleaseNavigator)>(m_library, u"ReleaseNavigator");
        EXPECT_EQ(release(nullptr), 0);
        EXPECT_EQ(release(m_object), 1);
        FreeLibrary(m_library);
    }

    IQuartzelNavigator* operator->() const { return m_object; }

private:
    HMODULE m_library;
    IQuartzelNavigator* m_object = nullptr;
};

class Navigation : public testing::Test {
protected:
    // Both registry programs start as not installed, with Instl at 0. PaPaGo's path is there all
    // the same, so a launch without the program fails on the file and not on an absent value.
    Navigation() {
        host::SetClockSpeed(kPatient);
        // One field of 0 is the reply of a TomTom that agrees; tests that need another answer
        // overwrite or delete the file.
        WritePhoneFile(u"\\Reply.txt", "0|\n");
        RegistrySetValue(HKEY_LOCAL_MACHINE, kPaPaGoKey, u"ModuleName", kPaPaGo.program);
        RegistrySetValue(HKEY_LOCAL_MACHINE, kPaPaGoKey, u"Instl", DWORD{0});
        RegistrySetValue(HKEY_LOCAL_MACHINE, kCoPilotKey, u"InstallDir", u"\\Apps\\CoPilot");
    }

    static void Install(LPCWSTR program) {
        InstallOnPhone(TestPeer("navigation_program"), program);
        for (const LPCWSTR key : {kPaPaGoKey, kCoPilotKey})
            RegistrySetValue(HKEY_LOCAL_MACHINE, key, u"Instl", DWORD{1});
    }

    /// What the program has been told, once that is so many lines.
    static std::string Told(std::ptrdiff_t lines) {
        // The program writes from another process, so reading straight after a call could come too
        // early. More lines than expected end the wait as well, and the caller's comparison then
        // shows them.
        WaitUntil([&] { return std::ranges::count(ReadPhoneFile(u"\\Told.txt"), '\n') >= lines; });
        return ReadPhoneFile(u"\\Told.txt");
    }

    static constexpr LPCWSTR kPaPaGoKey = u"Software\\Apps\\PaPaGO VR-ONE";
    static constexpr LPCWSTR kCoPilotKey = u"Software\\Apps\\CoPilot Pocket PC";
    TestPhone m_phone;
};

class EachPlugIn : public Navigation, public testing::WithParamInterface<PlugIn> {};

INSTANTIATE_TEST_SUITE_P(Navigators, EachPlugIn, testing::Values(kTomTom, kCoPilot, kPaPaGo, kNavitel),
                         testing::PrintToStringParamName());

/// A file of this process's call with that number.
std::u16string CallFile(std::u16string_view parties, int number, std::u16string_view kind) {
    // The plug-in is loaded into the test, so its calls carry the test's own process id. In
    // process 512, the marker of request 1 ends in "Start
    // Application.TomTomNavigationServer.512.1.finished".
    return Format(u"\\TomTom\\SdkFileCalls\\%s.%u.%u.%s", parties, getpid(), number, kind);
}

constexpr std::u16string_view kRequest = u"Start Application.TomTomNavigationServer";
constexpr std::u16string_view kReply = u"TomTomNavigationServer.Start Application";

}  // namespace

TEST_P(EachPlugIn, StartsItsProgramAndHandsItTheDestinationAndViews) {
    const PlugIn& plugIn = GetParam();
    Install(plugIn.program);
    // Made only after Install, since a plug-in may read the registry when its object is created,
    // as PaPaGo does.
    const Navigator navigator(plugIn.library);
    EXPECT_TRUE(navigator->IsInstalled());

    ASSERT_EQ(navigator->NavigateTo(&kSantiago), NAV_OK);
    std::ptrdiff_t lines = std::ranges::count(plugIn.toldOfSantiago, '\n');
    EXPECT_EQ(Told(lines), plugIn.toldOfSantiago);
    if (!plugIn.windowClass.empty()) {
        EXPECT_TRUE(m_phone.WaitForFront(plugIn.windowClass));
        EXPECT_TRUE(navigator->IsForeground() && navigator->IsRunning());
    }

    // Not a number, infinite, and just beyond 180 and 90 degrees. The exact comparison at the end
    // also shows that none of these points was passed on to the program.
    for (const NavPoint nowhere : {NavPoint{NAN, 0}, NavPoint{0, INFINITY}, NavPoint{180.1, 0}, NavPoint{0, -90.1}})
        EXPECT_EQ(navigator->NavigateTo(&nowhere), NAV_INVALIDARG);
    EXPECT_EQ(navigator->NavigateTo(nullptr), NAV_INVALIDARG);

    for (int view = 0; view <= 5; ++view) {
        EXPECT_EQ(navigator->ShowView(view), NAV_OK) << view;
        // Waits for the line of each view before asking for the next. PaPaGo's lines come from
        // separate processes, which could otherwise write in another order.
        Told(++lines);
    }
    EXPECT_EQ(Told(lines), plugIn.toldOfSantiago + plugIn.toldOfViews);
}

TEST_P(EachPlugIn, FailsWithoutItsProgramButKnowsItsName) {
    host::SetClockSpeed(kImpatient);
    const Navigator navigator(GetParam().library);
    EXPECT_FALSE(navigator->IsInstalled() || navigator->IsRunning() || navigator->IsForeground());
    EXPECT_EQ(navigator->Launch(TRUE), NAV_FAILED);
    EXPECT_EQ(navigator->NavigateTo(&kSantiago), NAV_FAILED);
    EXPECT_EQ(navigator->ShowView(NAV_VIEW_HOME), NAV_FAILED);

    WCHAR name[16];
    const int length = int(GetParam().name.size());
    // The size must include the terminating zero: "TomTom" is refused with 6 and fits with 7.
    EXPECT_EQ(navigator->GetName(name, length), NAV_FAILED);
    EXPECT_EQ(navigator->GetName(name, length + 1), NAV_OK);
    EXPECT_EQ(ToUtf8(name), GetParam().name);
}

TEST_P(EachPlugIn, ExportsOnlyItsTwoFunctions) {
    EXPECT_THAT(ExportedNames(std::filesystem::path(GetParam().library).stem()),
                testing::ElementsAre("GetNavigator", "ReleaseNavigator"));
}

TEST_F(Navigation, AProgramThatNeverShowsItsWindowIsAFailure) {
    // TomTom's hidden start waits for 5001 pauses of 100 ms, over eight minutes. At 1000 times the
    // speed that is about half a second.
    host::SetClockSpeed(kImpatient * 5);
    // PaPaGo is left out because it waits for no window: a process that starts is already a
    // success there.
    for (const PlugIn& plugIn : {kTomTom, kCoPilot, kNavitel}) {
        // Ends at once and makes no window, so the start works but the wait for the window runs
        // out.
        InstallOnPhone("/bin/true", plugIn.program);
        EXPECT_EQ(Navigator(plugIn.library)->NavigateTo(&kSantiago), NAV_FAILED) << plugIn.name;
    }
}

TEST_F(Navigation, TomTomIsFoundPastALoopOfLinksButNotOutsideThePhone) {
    // Folder \A gets one link to a folder outside the phone, which holds a program with a fitting
    // name, and two links to its own parent. A search that followed links would find the wrong
    // program or go round through "up" and "up again".
    std::filesystem::create_directories(ScratchPath("outside"));
    std::filesystem::copy(TestPeer("navigation_program"), ScratchPath("outside/TomTom Mobile.exe"));
    CreateDirectoryW(u"\\A");
    std::filesystem::create_directory_symlink(ScratchPath("outside"), HostPath(u"\\A") / "out");
    for (const char* link : {"up", "up again"})
        std::filesystem::create_directory_symlink("..", HostPath(u"\\A") / link);

    const Navigator navigator(kTomTom.library);
    EXPECT_EQ(navigator->Launch(TRUE), NAV_FAILED);

    // Neither in the usual place nor in the usual case, so only the search through the folders
    // with its caseless comparison finds it.
    Install(u"\\Z\\Apps\\gps navigation.exe");
    EXPECT_EQ(navigator->Launch(TRUE), NAV_OK);
    // A visible start passes no argument and then sends one call of its own, hence two lines.
    EXPECT_EQ(Told(2), "run\nBringNavigatorToForegroundV01|\0\n"s);
    // IsInstalled looks at the usual path alone, so a program found elsewhere can be launched but
    // does not count as installed.
    EXPECT_FALSE(navigator->IsInstalled());
}

TEST_F(Navigation, TomTomsReplyCountsWithExactlyOneField) {
    Install(kTomTom.program);
    const Navigator navigator(kTomTom.library);
    // Only the first line counts, and it must hold one field that is not negative. The byte order
    // mark is skipped and 2000 leading spaces still fit in the line. "0\n" has no separator and so
    // no field, "1|2|" has two, and "-1|" is an answer that refuses.
    const std::pair<std::string, NavResult> cases[] = {{"\xEF\xBB\xBF 3|\n1|2|", NAV_OK},
                                                       {std::string(2000, ' ') + "0|", NAV_OK},
                                                       {"-1|\n", NAV_FAILED},
                                                       {"0\n", NAV_FAILED},
                                                       {"1|2|\n", NAV_FAILED},
                                                       {"", NAV_FAILED}};
    for (const auto& [reply, result] : cases) {
        WritePhoneFile(u"\\Reply.txt", reply);
        EXPECT_EQ(navigator->ShowView(NAV_VIEW_HOME), result) << reply;
    }
    // Replies are removed once read, also those that counted as failures.
    EXPECT_TRUE(FindFiles(Format(u"\\TomTom\\SdkFileCalls\\%s*", kReply)).empty());
}

TEST_F(Navigation, ASilentTomTomFailsDespiteTheReplyToAnEarlierProcess) {
    Install(kTomTom.program);
    DeleteFileW(u"\\Reply.txt");
    // Same process id and number as the request to come, as if left by an earlier process with
    // that id. If SendCall did not remove them first, this "0|" would pass for the answer.
    WritePhoneFile(CallFile(kReply, 1, u"message"), "0|\n");
    WritePhoneFile(CallFile(kReply, 1, u"finished"), "finish\n");
    const Navigator navigator(kTomTom.library);
    // A hidden start sends no call, so the destination below is request 1 and meets the old files.
    ASSERT_EQ(navigator->Launch(FALSE), NAV_OK);

    // Raised only now, because the real start of the program above needs its time.
    host::SetClockSpeed(kImpatient);
    EXPECT_EQ(navigator->NavigateTo(&kSantiago), NAV_FAILED);
}

TEST_F(Navigation, ARequestThatIsNotWrittenWholeGetsNoMarker) {
    // The test's own window stands for TomTom here, so that nobody takes a marker away.
    RegisterClassW({.lpszClassName = u"MunichWinClass", .lpfnWndProc = DefWindowProcW});
    CreateWindowExW(0, u"MunichWinClass", u"", 0, 0, 0, 1, 1, HWND{});
    host::SetClockSpeed(kImpatient);
    const Navigator navigator(kTomTom.library);
    EXPECT_EQ(navigator->NavigateTo(&kSantiago), NAV_FAILED);
    // With nobody to take it away, the marker of a whole request stays and shows its content with
    // the closing zero byte.
    EXPECT_EQ(ReadPhoneFile(CallFile(kRequest, 1, u"finished")), "finish\n\0"s);

    // Writing past the size limit raises this signal, which would end the test process; ignored,
    // it leaves the write to fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    // The request is longer than ten bytes but the marker has only eight, "finish\n" and a zero.
    // The marker would fit, so if it is absent that is because the failed message stopped
    // SendCall.
    const rlimit tenBytes{10, RLIM_INFINITY}, unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &tenBytes);
    const NavResult result = navigator->NavigateTo(&kSantiago);
    // Lifted before any expectation is checked, since the limit holds for every file that the
    // process writes, the test report included.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_EQ(result, NAV_FAILED);
    // The failed request was number 2, as the counter goes up with each attempt.
    EXPECT_FALSE(GetFileAttributesW(CallFile(kRequest, 2, u"finished")));
}

TEST(DefaultNavigator, OpensTheDestinationOnTheDesktop) {
    const TestPhone phone;
    // Takes the library from the registry, as it stands on a fresh phone, and so tests the default
    // and not a chosen plug-in.
    const auto library = RegistryGetString(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\RudaVE", u"MiddleLayerDLL").value();
    EXPECT_EQ(Navigator(library.c_str())->NavigateTo(&kSantiago), NAV_OK);
    // A geo address has the latitude first.
    EXPECT_THAT(NextHostRequest(), testing::ElementsAre("xdg-open", "geo:-33.456944,-70.648274"));
}
