#pragma once

#include <deque>
#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "platform/windows/Windows.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"

/// A program with one window, on a thread of its own, and the phone through which the test plays its user.
class ShellTest : public testing::Test {
protected:
    explicit ShellTest(const std::vector<std::string>& options = {});
    ~ShellTest() override;

    /// Has the program's thread do something, such as to run a dialog.
    template <typename Work>
    auto Start(Work work) {
        const auto task = std::make_shared<std::packaged_task<decltype(work())()>>(std::move(work));
        Post([task] { (*task)(); });
        return task->get_future();
    }

    template <typename Work>
    auto Call(Work work) {
        return Start(std::move(work)).get();
    }

    /// Waits until a condition holds on the program's thread.
    [[nodiscard]] bool Becomes(const std::function<bool()>& condition);

    /// Waits for the next message of this kind to reach the window, and answers its wParam; 0 when none comes.
    WPARAM Next(UINT message);

    /// Waits for a dialog other than `covered` to come to the front.
    HWND WaitForDialog(HWND covered = {});

    void Keys(std::initializer_list<const char*> names);
    void TapMiddleOf(HWND window);

    /// The screen, once the program has painted what it had to.
    Screenshot Shoot(const std::string& name = {});

    TestPhone m_phone;
    HWND m_window{};

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Post(std::function<void()> work);

    std::thread m_program;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_work;
    std::deque<MSG> m_received;
};
