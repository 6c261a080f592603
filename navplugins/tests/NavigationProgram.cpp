// Plays whichever navigation program its file name says, and writes all that it is told to \Told.txt, a line each.
// It answers file calls with the content of \Reply.txt, and stays silent without that file.

#include <map>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Processes.h"
#include "platform/windows/Windows.h"

namespace {

const std::u16string kCallFolder = u"\\TomTom\\SdkFileCalls\\";
std::map<UINT, std::u16string> g_messageNames;

void Note(std::u16string_view text) {
    // OPEN_ALWAYS keeps what is there and the seek goes to its end, so the lines of several runs
    // add up in one file.
    File file = CreateFileW(u"\\Told.txt", FileAccess::Write, OPEN_ALWAYS);
    file.Seek(0, FILE_END);
    const std::string line = ToUtf8(text) + '\n';
    file.WriteAll(line.data(), line.size());
}

void ServeFileCalls() {
    const std::u16string request = u"Start Application.TomTomNavigationServer.";
    const std::u16string reply = kCallFolder + u"TomTomNavigationServer.Start Application.";
    // Looks for markers and not for messages, because a message without its marker may still be
    // half written.
    for (const FileInfo& marker : FindFiles(kCallFolder + request + u"*.finished")) {
        // Keeps what stands between the prefix and the last dot: "...Server.512.3.finished" gives
        // "512.3". The reply's name needs the same process id and number, or the caller would not
        // find it.
        const std::u16string call = marker.name.substr(request.size(), marker.name.rfind(u'.') - request.size());
        const auto bytes = ReadWholeFile(kCallFolder + request + call + u".message", 1024).value();
        // Widens byte by byte and keeps the zero byte that ends a request, so it shows up in
        // \Told.txt as well.
        Note(std::u16string(bytes.begin(), bytes.end()));
        // Without this the next timer message would serve the same call again.
        DeleteFileW(kCallFolder + marker.name);
        // The marker is made only after the message has been copied, as the caller reads the
        // message once it sees the marker.
        if (CopyFileW(u"\\Reply.txt", reply + call + u".message"))
            CreateFileW(reply + call + u".finished", FileAccess::Write, CREATE_ALWAYS);
    }
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER)
        ServeFileCalls();
    // Asks with contains first, because operator[] would add an empty name for an unknown message.
    if (g_messageNames.contains(message))
        Note(Format(u"%s %d %d", g_messageNames[message], LONG(wParam), LONG(lParam)));
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);

    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The length comes from cbData, so the text needs no terminating zero.
    Note(ToUtf16({static_cast<const char*>(data.lpData), data.cbData}));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::u16string commandLine = CommandLineFromArguments(argc, argv);
    // Tells no argument ("run") from one empty argument ("run []").
    Note(argc > 1 ? Format(u"run [%s]", commandLine) : u"run");

    const std::u16string name = FoldCase(PathFileName(GetModuleFileNameW()));
    // Leaves without a window once the command line is noted, so the next command is a run of its
    // own.
    if (name == u"papago.exe")
        return 0;
    const LPCWSTR windowClass = name == u"navitel.exe"   ? u"navitel"
                                : name == u"copilot.exe" ? u"CoPilot WndCls"
                                                         : u"MunichWinClass";

    // Registering the same string gives the same number in each process, so a number sent by a
    // plug-in can be turned back into its name here.
    for (const LPCWSTR message : {u"NAVITEL_GOTO_MESSAGE", u"NAVITEL_GOHOME_MESSAGE", u"NAVITEL_MAINMENU_MESSAGE",
                                  u"NAVITEL_FINDHISTORY_MESSAGE", u"NAVITEL_FINDBYADDRESS_MESSAGE"})
        g_messageNames[RegisterWindowMessageW(message)] = message;
    RegisterClassW({.lpszClassName = windowClass, .lpfnWndProc = WndProc});
    // Any argument, such as "hidden" or "-background", leaves the window invisible, though it can
    // still be found by its class.
    const HWND window = CreateWindowExW(0, windowClass, name, commandLine.empty() ? WS_VISIBLE : 0, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HWND{});
    SetTimer(window, 1, 50);
    for (MSG message; GetMessageW(message);)
        DispatchMessageW(message);
}
