/*
 * Checks the message loop: the order in which messages come out, sending between threads, and what
 * becomes of messages when a thread or a window ends. The fixture's window belongs to the test's
 * own thread, so nothing reaches it until the test takes messages itself, mostly through Next.
 */
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/Threads.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"

using testing::ElementsAre;

namespace {

struct Messages : testing::Test {
    // Waits for one message, dispatches it and tells which it was. Messages sent by other threads
    // are handled during the wait and are not what it returns.
    static UINT Next() {
        MSG message;
        GetMessageW(message);
        DispatchMessageW(message);
        return message.message;
    }

    TestPhone phone;
    Probe window{u"Own"};
};

TEST_F(Messages, ComePostedFirstThenInputThenPaintsThenTimers) {
    // The timer is set first and the message posted last, so the order expected below cannot come
    // from the order of arrival.
    SetTimer(window, 1, 1);
    phone.Type("a");
    PostMessageW(window, WM_USER, 0, 0);

    for (const UINT expected : {WM_USER, WM_CHAR, WM_PAINT, WM_TIMER, WM_TIMER})
        EXPECT_EQ(Next(), expected);
    phone.Front();
    EXPECT_TRUE(KillTimer(window, 1));
    MSG message;
    EXPECT_FALSE(PeekMessageW(message)) << "the tick that was due is taken back";

    PostQuitMessage(3);
    EXPECT_EQ(GetMessageW(message), 0);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(Messages, DroppedPaintWaitsForTheNextInvalidationOrGetMessage) {
    MSG message;
    // The paint is taken but not dispatched, so the window is still invalid. Even so the next look
    // finds nothing until something is invalidated again.
    ASSERT_TRUE(PeekMessageW(message));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_FALSE(PeekMessageW(message));
    InvalidateRect(window, nullptr);
    EXPECT_TRUE(PeekMessageW(message));

    // Answers every message itself, so WM_PAINT never reaches BeginPaint and the window is not
    // validated.
    window.handler = [](const MSG&) { return 0; };
    EXPECT_EQ(Next(), WM_PAINT);
    SetTimer(window, 1, 1);
    EXPECT_EQ(Next(), WM_TIMER) << "a procedure that ignores its paint is not asked for ever";
}

TEST_F(Messages, FromAnotherThreadWakeTheLoop) {
    ASSERT_EQ(Next(), WM_PAINT);
    window.handler = [](const MSG& message) {
        return message.message == WM_USER ? std::optional<LRESULT>(42) : std::nullopt;
    };
    // The worker's SendMessageW can return only while this thread is inside Next, so the timer
    // that ends that wait is set after the answer has come.
    const std::jthread worker([&] {
        EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 42);
        SetTimer(window, 7, 1);
    });

    EXPECT_EQ(Next(), WM_TIMER);
    EXPECT_THAT(window.Got(WM_TIMER), ElementsAre(7));
}

TEST_F(Messages, ToAThreadThatEndsAreAnsweredAndItsWindowsGo) {
    const Event created, finish;
    HWND orphan{};
    RegisterClassW({u"Orphan", DefWindowProcW});
    const std::jthread worker([&] {
        // The window belongs to the worker, which handles no messages; the send below must come
        // back with 0 instead of waiting for ever.
        orphan = CreateWindowExW(0, u"Orphan", u"", 0, 0, 0, 10, 10, {});
        created.Set();
        finish.Wait();
    });
    created.Wait();
    ASSERT_TRUE(IsWindow(orphan));

    finish.Set();
    EXPECT_EQ(SendMessageW(orphan, WM_USER, 0, 0), 0);
    // The thread ends in its own time, so the window's disappearance has to be waited for.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(orphan); }));
}

TEST_F(Messages, StopWhenAWindowAndAllThatItOwnsAreDestroyed) {
    Probe child(u"Child", {.style = WS_CHILD | WS_VISIBLE, .parent = window});
    Probe dialog(u"Dialog", {.style = WS_POPUP | WS_VISIBLE, .parent = window});
    PostMessageW(child, WM_USER, 0, 0);
    SetTimer(window, 1, 1);

    SendMessageW(window, WM_CLOSE, 0, 0);
    for (const Probe* probe : {&window, &child, &dialog}) {
        EXPECT_EQ(probe->Got(WM_DESTROY).size(), 1u);
        EXPECT_FALSE(IsWindow(*probe));
    }
    EXPECT_EQ(phone.Front(), "Idle");
    MSG message;
    EXPECT_FALSE(PeekMessageW(message));
}

TEST_F(Messages, RefusedCreationLeavesNoWindow) {
    // The comparison is 1 for WM_CREATE, so the procedure answers -1 to it and 0 to anything else.
    RegisterClassW({u"Refuses", [](HWND, UINT message, WPARAM, LPARAM) -> LRESULT { return -(message == WM_CREATE); }});
    for (const auto* className : {u"Refuses", u"Unknown"})
        EXPECT_EQ(CreateWindowExW(0, className, u"", WS_VISIBLE, 0, 0, 10, 10, {}), HWND{});
    EXPECT_THAT(EnumWindows(), ElementsAre(HWND(window)));
    // A single activation shows that the refused window never took the foreground, although it
    // asked to be visible.
    EXPECT_THAT(window.Got(WM_ACTIVATE), ElementsAre(WA_ACTIVE));
}

}  // namespace
