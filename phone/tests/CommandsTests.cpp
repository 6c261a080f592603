/*
 * Runs the phone's command line as separate processes and checks their exit codes, output and
 * effects. Commands that fail must do so in one line that names the cause, and must leave a
 * running phone undisturbed. The later tests start a real phone, whose options, log and windows
 * the test process can read directly.
 */
#include <cstdlib>

#include "phone/Furniture.h"
#include "phone/tests/RunPhone.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "platform/base/RunOptions.h"
#include "platform/graphics/Theme.h"
#include "platform/windows/tests/PeerProcess.h"
#include "tests/support/TestPhone.h"

namespace {

// Several cases sit right at a limit: column 240 is one past the last, and 4294967296 is one more
// than a DWORD holds. For --card, a program file is given where a folder is needed.
TEST(Commands, SayInOneLineWhatIsWrong) {
    const struct {
        std::vector<std::string> arguments;
        std::string about;
    } cases[] = {
        {{}, "--help"},
        {{"dance"}, "--help"},
        {{"start"}, "no display"},
        {{"start", "--fast"}, "--fast"},
        {{"start", "--scale"}, "needs a value"},
        {{"start", "--scale", "0"}, "--scale"},
        {{"start", "--headless", "--camera", "/no/such.jpg"}, "/no/such.jpg"},
        {{"start", "--headless", "--card", SystemProgram("phone")}, "folder"},
        {{"start", "--headless", "--gpsd", "localhost"}, "HOST:PORT"},
        {{"start", "--headless", "--position", "91,0"}, "latitude"},
        {{"start", "--headless", "--position", "0,nan"}, "longitude"},
        {{"start", "--headless", "--mcc", "26x"}, "--mcc"},
        {{"tap", "10"}, "usage"},
        {{"tap", "240", "0"}, "0 to 239"},
        {{"key", "space"}, "space"},
        {{"front"}, "no phone"},
        {{"reg", "get", "HKLM\\None", "Value"}, "no value"},
        {{"reg", "set", "Software\\Velmo", "Value", "1"}, "HKLM"},
        {{"reg", "set", "HKLM\\Velmo", "Value", "4294967296"}, "DWORD"},
        {{"reg", "set", "HKLM\\Velmo", "Value"}, "usage"},
    };
    for (const auto& [arguments, about] : cases)
        ExpectOneLineFailure(RunPhone(arguments), about);
    // A program of the phone, started on its own, has to fail just as plainly.
    ExpectOneLineFailure(RunCommand({TestPeer("window_peer")}), "no phone");
}

// Data is stored as a number when it fits a DWORD, and as text otherwise: 4294967295 is still a
// number, while -1 is a string. The key is set as hkcu and read as HKCU, so case must not matter.
TEST(Commands, EditTheRegistryWithoutAPhone) {
    const std::pair<std::string, RegistryValue> cases[] = {
        {"4294967295", DWORD{0xFFFFFFFF}}, {"-1", u"-1"}, {"Köln", u"Köln"}};
    for (const auto& [data, value] : cases) {
        ASSERT_EQ(RunPhone({"reg", "set", "hkcu\\Software\\Velmo", "A name", data}).exitCode, 0);
        EXPECT_TRUE(RegQueryValueExW(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velmo").value(), u"A name") == value);
        EXPECT_EQ(RunPhone({"reg", "get", "HKCU\\Software\\Velmo", "A name"}).output, data + "\n");
    }
    EXPECT_EQ(RunPhone({"reg", "delete", "HKCU\\Software\\Velmo", "A name"}).exitCode, 0);
    EXPECT_EQ(RunPhone({"reg", "get", "HKCU\\Software\\Velmo", "A name"}).exitCode, 1);
}

TEST(Start, HoldsItsRootAndItsOptionsUntilItIsStopped) {
    // Set before the phone starts, so that it inherits the root. The long name makes sure that a
    // path of more than 200 characters works.
    setenv("VESTIGA_ROOT", ScratchPath(std::string(200, 'r')).c_str(), true);
    TestPhone phone(TestPhone::Idle, {"--mcc", "262", "--position", "-33.5,151.25"});
    EXPECT_EQ(host::CurrentRunOptions().mcc, 262u);
    EXPECT_EQ(host::CurrentRunOptions().position.value().latitude, -33.5);

    const std::string log = phone.Log();
    ExpectOneLineFailure(RunPhone({"start", "--headless"}), "already running");
    ExpectOneLineFailure(RunPhone({"screenshot", "/no/such/folder.png"}), "cannot write");
    // Neither failed command may have written to the log of the running phone.
    EXPECT_EQ(phone.Log(), log);

    EXPECT_EQ(RunPhone({"stop"}).exitCode, 0);
    // The lease must be free as soon as the stop command returns, even before the phone's process
    // has been waited for.
    EXPECT_FALSE(host::RunLease::IsHeld());
    phone.Process().Wait();
}

TEST(Start, SaysThatTheDiskIsFull) {
    // Linux lets /dev/full be opened but fails every write to it for lack of space, so the link
    // makes saving the options fail.
    std::filesystem::create_symlink("/dev/full", host::StateFolder() / "phone.options");
    ExpectOneLineFailure(RunPhone({"start", "--headless"}), "No space left on device");
}

TEST(IdleScreen, BringsTheJournalBackOrStartsIt) {
    // A test program takes the journal's place, and shows its command line as its title.
    InstallOnPhone(TestPeer("window_peer"), u"\\Windows\\VelmoVestiga.exe");
    TestPhone phone(TestPhone::WithJournal, {"--", "-photo:a b"});
    ASSERT_TRUE(phone.WaitForFront("-photo:\"a b\""));
    const HWND journal = GetForegroundWindow();
    const auto pressButton = [&] { phone.Tap(kJournalButton.left + 20, kJournalButton.top + 20); };

    ShowWindow(journal, SW_MINIMIZE);
    EXPECT_GT(phone.Shoot("idle").Count(kJournalButton, theme::kAccent), 0);
    pressButton();
    EXPECT_EQ(GetForegroundWindow(), journal);

    PostMessageW(journal, WM_CLOSE, 0, 0);
    ASSERT_TRUE(phone.WaitForFront("Idle"));
    // Waits until the phone has noted the end, so that the press has to start a new journal
    // instead of finding the old one.
    EXPECT_TRUE(phone.WaitForLog("closed"));
    pressButton();
    EXPECT_TRUE(phone.WaitForFront("-from:StartMenu"));
}

}  // namespace
