/*
 * Runs a small window program on a second thread and hands it work from the test. Post queues a
 * function and posts a message, for which Procedure takes one function off the queue and runs it.
 * Other messages are recorded in m_received, which needs no lock because Next searches it through
 * Becomes, on the program's own thread.
 */
#include "platform/shell/tests/ShellFixture.h"

#include "platform/shell/Shell.h"

namespace {

constexpr UINT kWorkMessage = WM_USER + 500;

// Procedure is a plain function and finds the fixture through this, so one fixture can exist at a
// time.
ShellTest* current = nullptr;

}  // namespace

ShellTest::ShellTest(const std::vector<std::string>& options) : m_phone(TestPhone::Idle, options) {
    // Must be set before the thread starts, as creating the window already sends messages to
    // Procedure.
    current = this;
    std::promise<HWND> window;
    auto created = window.get_future();
    // Started in the body, when all members exist: m_program is declared ahead of the mutex and
    // the queues that the thread uses.
    m_program = std::thread([window = std::move(window)]() mutable {
        SHInitExtraControls();
        RegisterClassW({u"Program", Procedure, GetStockObject(WHITE_BRUSH)});
        window.set_value(CreateWindowExW(WS_EX_LEFT, u"Program", u"Program", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, {}));
        for (MSG message; GetMessageW(message) > 0;) {
            TranslateMessage(message);
            DispatchMessageW(message);
        }
    });
    m_window = created.get();
}

ShellTest::~ShellTest() {
    // Closing destroys the window, WM_DESTROY posts the quit message, and that ends the loop so
    // that join can return.
    PostMessageW(m_window, WM_CLOSE, 0, 0);
    m_program.join();
}

bool ShellTest::Becomes(const std::function<bool()>& condition) {
    return WaitUntil([&] { return Call(condition); });
}

WPARAM ShellTest::Next(UINT message) {
    WPARAM wParam = 0;
    EXPECT_TRUE(Becomes([&] {
        // Takes the oldest match, which may have come before the call, and leaves messages of
        // other kinds for later calls.
        const auto found = std::ranges::find(m_received, message, &MSG::message);
        if (found == m_received.end())
            return false;
        wParam = found->wParam;
        m_received.erase(found);
        return true;
    }));
    return wParam;
}

HWND ShellTest::WaitForDialog(HWND covered) {
    HWND front{};
    EXPECT_TRUE(Becomes([&] {
        front = GetForegroundWindow();
        return front != covered && GetClassNameW(front) == u"Dialog";
    }));
    return front;
}

void ShellTest::Keys(std::initializer_list<const char*> names) {
    for (const char* name : names)
        m_phone.Key(name);
}

void ShellTest::TapMiddleOf(HWND window) {
    const RECT rect = GetWindowRect(window);
    m_phone.Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

Screenshot ShellTest::Shoot(const std::string& name) {
    // Timers come after input and paints.
    Call([&] { SetTimer(m_window, 1, 1); });
    Next(WM_TIMER);
    return m_phone.Shoot(name);
}

LRESULT ShellTest::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kWorkMessage) {
        std::unique_lock lock(current->m_mutex);
        const auto work = std::move(current->m_work.front());
        current->m_work.pop_front();
        // The work may run a dialog, whose loop brings further work back in here. With the lock
        // still held, that and Post would be stuck.
        lock.unlock();
        work();
        return 0;
    }
    // One tick is enough. Further ones would satisfy a later Shoot too early.
    if (message == WM_TIMER)
        KillTimer(window, UINT(wParam));
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    current->m_received.push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
}

void ShellTest::Post(std::function<void()> work) {
    const std::scoped_lock lock(m_mutex);
    // Queued before the message is posted, so each message finds its function.
    m_work.push_back(std::move(work));
    PostMessageW(m_window, kWorkMessage, 0, 0);
}
