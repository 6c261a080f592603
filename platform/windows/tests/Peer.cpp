/*
 * Runs as a second process that the window tests talk to. WinMain takes the named mutex, starts a
 * thread that answers pings, and opens a window under the name from the command line. Handle then
 * carries out each request as a message of that window, until WM_DESTROY ends the loop.
 */
#include "platform/windows/tests/Peer.h"

#include <thread>

#include "platform/base/Clock.h"
#include "platform/base/Debug.h"
#include "platform/windows/NamedObjects.h"
#include "platform/windows/WinMain.h"
#include "platform/windows/tests/Probe.h"

namespace {

LRESULT SendBackReversed(HWND caller, const COPYDATASTRUCT& request) {
    std::string bytes(static_cast<const char*>(request.lpData), request.cbData);
    std::ranges::reverse(bytes);
    // Points into the local string, which is enough because SendMessageW returns after the caller
    // has handled the reply. If the caller answers 4, this answers 5.
    const COPYDATASTRUCT reply{request.dwData, request.cbData, bytes.data()};
    return SendMessageW(caller, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&reply)) + 1;
}

void TakeScreen() {
    const WindowDC screen({});
    WORD* shadow = nullptr;
    ExtEscape(screen, kEscapeGetShadowBuffer, {}, std::as_writable_bytes(std::span(&shadow, 1)));
    // Filled before it is shown, so that no earlier content of the buffer appears.
    std::fill_n(shadow, kScreenWidth * kScreenHeight, 0xFFFF);
    const DWORD on[] = {1}, holdInput[] = {0, 0};
    ExtEscape(screen, kEscapeShowShadowBuffer, std::as_bytes(std::span(on)), {});
    KernelIoControl(kIoctlEnableInput, std::as_bytes(std::span(holdInput)));
}

std::optional<LRESULT> Handle(Probe& window, const MSG& message) {
    switch (message.message) {
    case WM_COPYDATA:
        return SendBackReversed(HWND(message.wParam), *reinterpret_cast<const COPYDATASTRUCT*>(message.lParam));
    case peer::kAdd:
        // Takes the request off the probe's record again, so repeated additions do not pile up
        // there.
        window.messages.pop_back();
        return LRESULT(message.wParam) + message.lParam;
    case peer::kHang:
        OutputDebugStringW(u"hanging\n");
        // Nobody else holds this event, so the wait does not end and the sender gets no answer.
        Event().Wait();
        return 0;
    case peer::kTakeScreen:
        TakeScreen();
        return 1;
    case peer::kFlicker:
        // Messages are not dispatched while this runs; it ends when the window no longer exists.
        for (const WindowDC dc(window); IsWindow(window);) {
            for (const StockBrush brush : {WHITE_BRUSH, BLACK_BRUSH})
                FillRect(dc, GetClientRect(window).Inset(1, 1), GetStockObject(brush));
        }
        return 0;
    case peer::kRegistered:
        return RegisterWindowMessageW(u"Shared");
    case peer::kLastActivation:
        return window.Got(WM_ACTIVATE).back();
    case WM_DESTROY:
        NKDbgPrintfW(u"%s closed\n", GetClassNameW(window));
        PostQuitMessage(0);
        return 0;
    default:
        return std::nullopt;
    }
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPCWSTR commandLine, int) {
    const NamedMutex instance(commandLine);
    // A thread of its own keeps answering pings while the window's thread hangs or flickers. It
    // owns both events and so needs nothing from WinMain's frame.
    std::thread([ping = NamedEvent(peer::kPingEvent), pong = NamedEvent(peer::kPongEvent)] {
        while (ping.Signal().Wait())
            pong.Set();
    }).detach();

    Probe window(commandLine, {.color = peer::kColor});
    window.handler = [&](const MSG& message) { return Handle(window, message); };
    for (MSG message; GetMessageW(message);)
        DispatchMessageW(message);
    return 0;
}
