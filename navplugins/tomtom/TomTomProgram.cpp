/*
 * Finds the TomTom program, starts it and brings its window forward. A window of its class is the
 * sign that TomTom runs, so both start functions return at once when there is one. A visible start
 * goes on to send a call through the caller's channel and waits for the reply, so that channel
 * must not hold a half-built request.
 */
#include "navplugins/tomtom/TomTomProgram.h"

#include "navplugins/common/Polling.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/windows/WaitCursor.h"

namespace {

// With the short pause this is a wait of about 25 seconds, with the long one over eight minutes.
constexpr int kPauses = 5001;
constexpr DWORD kShortPause = 5;
constexpr DWORD kLongPause = 100;

HWND FindTomTomWindow() {
    return FindWindowW(kTomTomWindowClass, nullptr);
}

bool IsTomTom(const FileInfo& file) {
    constexpr std::u16string_view kNames[] = {u"TomTom Navigator.exe", u"GPS Navigation.exe", u"TomTom Mobile.exe"};
    return !file.isDirectory && std::ranges::any_of(kNames, [&](auto name) { return EqualNoCase(file.name, name); });
}

// The folder must end with a backslash, as names are simply joined to it. The files of a folder
// are looked at before its subfolders.
std::optional<std::u16string> SearchFolder(const std::u16string& folder) {
    const std::vector<FileInfo> entries = FindFiles(folder + u"*.*");
    if (const auto program = std::ranges::find_if(entries, IsTomTom); program != entries.end())
        return folder + program->name;

    // What a link leads to is searched under its own name, and following links could go in circles.
    for (const FileInfo& entry : entries) {
        if (auto found = entry.isDirectory && !entry.isLink ? SearchFolder(folder + entry.name + u'\\') : std::nullopt)
            return found;
    }
    return std::nullopt;
}

/// The program's window, once it has one.
HWND Start(std::optional<std::u16string_view> commandLine, DWORD pause) {
    const std::optional<std::u16string> program = FindTomTomExe();
    // No program, a failed start and a window that does not appear in time all give a null handle.
    return program && CreateProcessW(*program, commandLine) ? Poll(kPauses, pause, FindTomTomWindow) : HWND{};
}

}  // namespace

std::optional<std::u16string> FindTomTomExe() {
    // The usual path is tried first, which spares a search through all folders.
    return GetFileAttributesW(kTomTomUsualPath) ? kTomTomUsualPath : SearchFolder(u"\\");
}

int StartTomTomHidden() {
    return FindTomTomWindow() || Start(u"hidden", kLongPause) ? 0 : kTomTomAbsent;
}

int StartTomTomVisible(CSdkChannel& channel) {
    if (FindTomTomWindow())
        return 0;

    const WaitCursor cursor;
    const HWND window = Start(std::nullopt, kShortPause);
    if (!window)
        return kTomTomAbsent;
    // Ends early when the window has gone. Not reaching the front in time is no failure; the check
    // below only asks whether TomTom is still there.
    Poll(kPauses, kShortPause, [&] { return GetForegroundWindow() == window || !FindTomTomWindow(); });
    if (!FindTomTomWindow())
        return kTomTomAbsent;

    channel.BeginCall();
    channel.AddParam("BringNavigatorToForegroundV01");
    const std::optional<CSdkReply> ticket = channel.SendCall();
    if (!ticket)
        return kTomTomNotSent;
    // Looks every 5 ms, where ReadReply alone would look every 100 ms. ReadReply then takes the
    // reply and removes its files; what it says, or that none came, does not change the result.
    Poll(kPauses, kShortPause, [&] { return channel.IsReplyReady(*ticket); });
    channel.ReadReply(ticket);
    return 0;
}

int BringTomTomToFront() {
    const HWND window = FindTomTomWindow();
    if (!window)
        return kTomTomAbsent;
    SetForegroundWindow(WithOwnedWindows(window));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    return 0;
}
