/*
 * Keeps each trip in memory as the text of its request, which grows with every stop and goes to
 * the window only in Msg_SendTrip. Sending leaves the trip in the map until Msg_ParserDelete.
 * Nothing is sent before Msg_StartUp or after Msg_ShutDown, since the window then counts as
 * absent.
 */
#include "platform/copilot/CoPilotSdk.h"

#include <map>

#include "platform/base/Format.h"
#include "platform/base/Processes.h"
#include "platform/windows/Windows.h"

namespace {

bool g_started = false;
int g_lastTrip = 0;
std::map<int, std::u16string> g_trips;

// The window is looked up for each call, so no handle goes stale when CoPilot closes or starts
// again.
HWND CoPilot() {
    return g_started ? FindWindowW(u"CoPilot WndCls", nullptr) : HWND{};
}

bool Send(std::u16string_view request) {
    const std::string text = ToUtf8(request);
    // The size leaves out the terminator, so the receiver must go by cbData. SendMessageW returns
    // only after the window has handled the message, which keeps the pointers to these locals
    // valid.
    const COPYDATASTRUCT data{.cbData = DWORD(text.size()), .lpData = text.data()};
    return SendMessageW(CoPilot(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0;
}

}  // namespace

int ALK_StartCoPilot(const char* installFolder, BOOL foreground, int, int) {
    return installFolder && CreateProcessW(Format(u"%s\\CoPilot.exe", installFolder), foreground ? u"" : u"-background")
               ? 0
               : -1;
}

int Msg_StartUp(int, int, int, int, int, int) {
    g_started = true;
    return 0;
}

int Msg_HasStarted() {
    return g_started;
}

int Msg_IsConnected() {
    return CoPilot() != HWND{};
}

int Msg_ShutDown() {
    g_started = false;
    return 1;
}

int Msg_TripLoad(DWORD, int, DWORD) {
    // Numbers start at 1, which leaves 0 for failure, and a deleted trip's number isn't given out
    // again.
    g_trips[++g_lastTrip] = u"trip";
    return g_lastTrip;
}

int Msg_TripAddStop(int trip, const char*, const char*, const char*, const char*, const char*, const char*,
                    LONG latitude, LONG longitude, DWORD, int, int, int) {
    if (!g_trips.contains(trip))
        return 0;
    // A stop at 40.5 and -75.25 degrees turns "trip" into "trip 40500000,-75250000".
    g_trips[trip] += Format(u" %d,%d", latitude, longitude);
    return 1;
}

int Msg_SendTrip(int trip, int, int, DWORD) {
    // The check comes first because the index operator would add an empty trip for an unknown
    // number.
    return g_trips.contains(trip) && Send(g_trips[trip]);
}

int Msg_ParserDelete(int trip) {
    return int(g_trips.erase(trip));
}

int Msg_ShowGUI(int screen, int, int, int, int) {
    return Send(Format(u"screen %d", screen));
}

int Msg_SendWindowMode(int, int) {
    const HWND window = CoPilot();
    return ShowWindow(window, SW_SHOWNORMAL) && SetForegroundWindow(window);
}
