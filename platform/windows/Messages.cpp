/*
 * Chooses a message's way by where its window lives: a direct call within the thread, another
 * thread's queue within the process, or a request for a window outside it. QueueOf makes that
 * choice, since only windows found in this process's table have a queue to give. Receiving,
 * sending and quitting go through the calling thread's own MessageQueue, while timers are entries
 * in the window's record.
 */
#include "platform/windows/Messages.h"

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Painting.h"
#include "platform/windows/WindowTable.h"

using namespace wire;

namespace {

/// Null for a window of another process.
std::shared_ptr<MessageQueue> QueueOf(HWND window) {
    return WithWindow(window, [](auto& found, auto&) { return found.queue; }).value_or(nullptr);
}

}  // namespace

int GetMessageW(MSG& message) {
    message = MessageQueue::OfThisThread().Get();
    return message.message != WM_QUIT;
}

bool PeekMessageW(MSG& message) {
    const auto next = MessageQueue::OfThisThread().Peek();
    if (next)
        message = *next;
    return next.has_value();
}

void TranslateMessage(const MSG& message) {
    if (message.message == WM_KEYDOWN && (message.wParam == VK_BACK || message.wParam == VK_RETURN))
        PostMessageW(message.hwnd, WM_CHAR, message.wParam, message.lParam);
}

LRESULT DispatchMessageW(const MSG& message) {
    if (message.message != WM_PAINT)
        return CallProcedure(message);
    // Paints the invalid children too and publishes the result, which a bare call of the procedure
    // would not do.
    DispatchPaint(message.hwnd);
    return 0;
}

bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record behind WM_COPYDATA's lParam belongs to the sender, who would not wait for a
    // posted message to be read.
    if (!window || message == WM_COPYDATA)
        return false;
    const MSG posted{window, message, wParam, lParam};
    const auto receiver = QueueOf(window);
    if (!receiver)
        return Ask(Packet::Of(Op::Post, posted));
    receiver->Post(posted);
    return true;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!window)
        return 0;
    const MSG sent{window, message, wParam, lParam};
    const auto receiver = QueueOf(window);
    MessageQueue& own = MessageQueue::OfThisThread();
    if (!receiver)
        return own.SendToProcess(sent);
    return receiver.get() == &own ? CallProcedure(sent) : own.SendToThread(sent, *receiver);
}

void PostQuitMessage(int exitCode) {
    MessageQueue::OfThisThread().Quit(exitCode);
}

UINT RegisterWindowMessageW(std::u16string_view name) {
    return UINT(Ask({.op = Op::RegisterMessage, .data = PackArray(name)}));
}

bool SetTimer(HWND window, UINT id, DWORD milliseconds) {
    const auto period = host::RealDuration(std::max<DWORD>(milliseconds, 1));
    return WithWindow(window, [&](LocalWindow& found, auto&) {
        found.timers[id] = {period, Clock::now() + period};
        // The window's thread may be asleep in a wait that began before this timer was set.
        found.queue->Wake();
    });
}

bool KillTimer(HWND window, UINT id) {
    return WithWindow(window, [&](LocalWindow& found, auto&) { return found.timers.erase(id) > 0; }).value_or(false);
}
