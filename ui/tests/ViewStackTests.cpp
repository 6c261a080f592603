/*
 * Pushes and pops views that write down each callback, and compares the notes with the expected
 * order. The fixture is itself the window that owns the stack, so tests activate it by calling its
 * methods, without a real window on the screen. Pages share one list of notes, which is what makes
 * the order between two views visible; Take reads and empties it between steps.
 */
#include <gmock/gmock.h>

#include "ui/controls/BmpBox.h"
#include "ui/core/AcView.h"
#include "ui/core/AcWnd.h"
#include "ui/tests/RecordingHost.h"

using testing::ElementsAre;

namespace {

Events notices;

struct Page : AcView {
    Page() { GetControls().Add(&control); }
    // Goes through the default constructor, so the control is added here too.
    explicit Page(std::u16string_view given) : Page() { name = given; }

    std::u16string_view GetName() const override { return name; }
    bool BuildControl(BmpBuilder&) override { return true; }
    // The comma notes the call before answering, so a refused push leaves a trace as well.
    bool OnPushToViewStack(AcView* other) override { return Note("push", other), accepts; }
    void OnPopFromViewStack(AcView* other) override { Note("pop", other); }
    void OnActivate(AcView* other) override { Note("activate", other); }
    void OnDeactivate(AcView* other) override { Note("deactivate", other); }
    void OnViewShow() override { Note("show"); }
    void OnViewHide() override { Note("hide"); }
    void OnWndActivate() override { Note("wake"); }
    void OnWndDeactivate() override { Note("sleep"); }

    void Note(const char* what, AcView* other = nullptr) const {
        // Gives "b.push(a)", or empty parentheses when there is no other view.
        notices.push_back(ToUtf8(Format(u"%s.%s(%s)", name, what, other ? other->GetName() : u"")));
    }

    std::u16string name;
    CBmpBox control;
    bool accepts = true;
};

class ViewStackTest : public testing::Test, public AcWnd {
protected:
    LRESULT WndProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    static Events Take() { return std::exchange(notices, {}); }

    ViewStack& stack = GetViewStack();
    Page a{u"a"}, b{u"b"};
};

}  // namespace

TEST_F(ViewStackTest, TellsBothViewsOfAPushAndAPopInOrder) {
    OnActivate();
    stack.Push(a);
    // Drops the notes of the first push, which are not of interest here.
    Take();
    ASSERT_TRUE(stack.Push(b));
    EXPECT_THAT(Take(), ElementsAre("b.push(a)", "a.hide()", "a.deactivate(b)", "b.activate(a)", "b.show()"));
    EXPECT_TRUE(b.control.IsVisible() && b.IsActive() && !a.IsActive());

    stack.PopAll();
    // View a is shown for a moment between the two pops, since each pop hands over to the view
    // below.
    EXPECT_THAT(Take(), ElementsAre("b.hide()", "b.deactivate(a)", "b.pop(a)", "a.activate(b)", "a.show()", "a.hide()",
                                    "a.deactivate()", "a.pop()"));
    EXPECT_FALSE(b.control.IsVisible() || b.IsOnStack() || stack.Pop());
}

TEST_F(ViewStackTest, ShowsAViewOnlyWhileTheWindowIsActive) {
    stack.Push(a);
    stack.Push(b);
    // Without an active window the views change places, but none is shown or hidden.
    EXPECT_THAT(Take(), ElementsAre("a.push()", "a.activate()", "b.push(a)", "a.deactivate(b)", "b.activate(a)"));
    OnActivate();
    OnDeactivate();
    // Waking and sleeping reach both views from the bottom up; showing and hiding concern the top
    // one. It is shown after waking and hidden before sleeping.
    EXPECT_THAT(Take(), ElementsAre("a.wake()", "b.wake()", "b.show()", "b.hide()", "a.sleep()", "b.sleep()"));
}

TEST_F(ViewStackTest, StaysAsItWasWhenAPushIsRefused) {
    stack.Push(a);
    Take();
    b.accepts = false;
    EXPECT_FALSE(stack.Push(b));
    // A view that is already on the stack is turned away before it is asked, so no note appears
    // for it.
    EXPECT_FALSE(stack.Push(a));
    EXPECT_THAT(Take(), ElementsAre("b.push(a)"));
    EXPECT_FALSE(b.control.IsVisible());

    std::array<Page, 32> more;
    // One view is there already, so 31 of these fit and the last meets the limit of 32.
    for (Page& page : more)
        EXPECT_EQ(stack.Push(page), &page != &more.back());
    EXPECT_EQ(stack.GetCount(), 32);
}
