/*
 * Drives the phone in a real X server as a user would, then checks what its windows receive and
 * what the host window shows. Xvfb starts first, because DISPLAY must name it before the phone and
 * the X tools run. The phone's own screenshot and a capture of the host window both pass through
 * ScreenPixels, which makes them comparable.
 */
#include <csignal>
#include <cstdlib>

#include "phone/tests/RunPhone.h"
#include "platform/shell/Edit.h"
#include "platform/shell/Shell.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"
#include "tests/support/Tools.h"

namespace {

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

/// The picture's pixels as the phone's screen would hold them.
std::vector<WORD> ScreenPixels(const std::string& picture) {
    // Sampling picks whole pixels without blending, so a 480x640 capture comes down to 240x320
    // with no mixed colours.
    const std::string rgb = Convert({picture, "-sample", "240x320", "-depth", "8", "rgb:-"});
    std::vector<WORD> pixels;
    for (std::size_t at = 0; at + 3 <= rgb.size(); at += 3)
        pixels.push_back(ToRgb565(RGB(rgb[at], rgb[at + 1], rgb[at + 2])));
    return pixels;
}

TEST(HostWindow, TakesARealClickAndRealTypingAndShowsThem) {
    Command server({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"});
    // The server prints its display number and a newline when it is ready; waiting for the newline
    // avoids reading half a number.
    ASSERT_TRUE(WaitUntil([&] { return server.Output().ends_with('\n'); })) << server.Errors();
    setenv("DISPLAY", (":" + FirstLine(server.Output())).c_str(), true);
    ASSERT_EQ(RunCommand({"setxkbmap", "ru"}).exitCode, 0);

    WritePhoneFile(u"\\Windows\\VelmoVestiga.exe", "");
    Command phone({SystemProgram("phone"), "start"});
    ASSERT_EQ(RunPhone({"front"}).exitCode, 0) << phone.Errors();
    const std::string hostWindow =
        FirstLine(RunCommand({"xdotool", "search", "--sync", "--name", "^Viravudi$"}).output);
    EXPECT_THAT(RunCommand({"xdotool", "getwindowgeometry", hostWindow}).output, testing::HasSubstr("480x640"));

    SHInitExtraControls();
    const Probe window(u"Form", {.color = RGB(200, 200, 200)});
    const HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 20, 100, 200, 24, window);
    ASSERT_TRUE(PumpUntil([&] { return window.Has(WM_PAINT); }));
    const std::string empty = ScratchPath("empty.png"), typed = ScratchPath("typed.png"),
                      seen = ScratchPath("seen.png");
    RunPhone({"screenshot", empty});

    // The host window is twice the phone's size each way, so 200,276 is phone pixel 100,138,
    // inside the edit.
    RunCommand({"xdotool", "windowfocus", "--sync", hostWindow, "mousemove", "--window", hostWindow, "200", "276",
                "click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == edit; }));
    RunCommand({"xdotool", "type", "дом 123"});
    RunCommand({"xdotool", "key", "BackSpace", "F3"});
    // F3 is the last key sent, so its WM_HELP tells that the typing before it has been handled.
    ASSERT_TRUE(PumpUntil([&] { return window.Has(WM_HELP); }));
    EXPECT_EQ(GetWindowTextW(edit), u"дом 12");

    UpdateWindow(edit);
    RunPhone({"screenshot", typed});
    const std::vector<WORD> expected = ScreenPixels(typed);
    // Guards the comparison below: it would prove nothing if the typing had left the picture
    // unchanged.
    EXPECT_FALSE(expected == ScreenPixels(empty));
    EXPECT_TRUE(WaitUntil([&] {
        RunCommand({"import", "-window", hostWindow, seen});
        return ScreenPixels(seen) == expected;
    }));

    RunPhone({"stop"});
    EXPECT_EQ(phone.Wait().exitCode, 0) << ReadPhoneFile(u"\\debug.log");
    server.Signal(SIGTERM);
    server.Wait();
}

}  // namespace
