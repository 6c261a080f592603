/*
 * Checks the animation manager, the flight of a released scroll position, the drawing of its
 * frames, and the gesture and easing arithmetic under them. A scripted animation stands in where
 * only the manager's bookkeeping matters. Flight tests use a real scroll animation: Release sets
 * it going and Fly steps it until nothing is left to draw. StepAll is called by hand, so a test
 * sees every frame.
 */
#include <gmock/gmock.h>

#include "platform/base/Clock.h"
#include "ui/controls/BmpButton.h"
#include "ui/scrolling/AcScrollView.h"
#include "ui/scrolling/AnimationManager.h"
#include "ui/scrolling/Easing.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"

using testing::ElementsAre;

namespace {

struct Scripted : IAnimation {
    bool Start() override { return true; }
    // Counts the step before running the script, which decides by its answer whether the animation
    // goes on.
    bool Step() override { return ++steps, onStep(); }
    void Finish() override { ++finishes; }
    void Stop() override { ++stops; }

    std::function<bool()> onStep = [] { return true; };
    int steps = 0, finishes = 0, stops = 0;
};

class Flight : public testing::Test {
protected:
    static constexpr RECT kViewport{0, 20, 240, 220};

    // Content of 3200 in a viewport of 200 makes 0 to -3000 the resting range. The previous flight
    // must be over, because the manager refuses an animation it already holds.
    void Release(int from, int lastMove) {
        position = from;
        scroll.Bind(kViewport, position);
        scroll.SetContentHeight(3200);
        scroll.Press({0, 0});
        scroll.Drag({0, lastMove});
        scroll.Release();
        ASSERT_TRUE(manager.Add(scroll));
    }

    /// The position after each step that was drawn.
    std::vector<int> Fly() {
        std::vector<int> path;
        // The limit of 1000 keeps a flight that never settles from hanging the test; the count
        // below then reports it.
        for (manager.StepAll(); manager.GetDirtyRect() && path.size() < 1000; manager.StepAll())
            path.push_back(position);
        EXPECT_EQ(manager.GetCount(), 0);
        return path;
    }

    AnimationManager manager;
    ScrollAnimation scroll;
    int position = 0;
};

struct Page : Recording<AcScrollView> {
    std::u16string_view GetName() const override { return u"Page"; }
    bool BuildControl(BmpBuilder&) override { return true; }
};

}  // namespace

TEST(AnimationManager, LetsAnimationsBeRemovedAndDestroyedDuringAFrame) {
    AnimationManager manager;
    Scripted remover, removed, last;
    auto destroyed = std::make_unique<Scripted>();
    // Runs in the middle of StepAll and takes out the running animation, one still to come, and
    // one that is destroyed without being removed first. The last in line must still get its step.
    remover.onStep = [&] {
        manager.Remove(remover);
        manager.Remove(removed);
        destroyed.reset();
        return false;
    };
    for (Scripted* animation : {&remover, &removed, destroyed.get(), &last})
        ASSERT_TRUE(manager.Add(*animation));
    EXPECT_FALSE(manager.Add(last));

    manager.StepAll();
    // Removal calls Stop and not Finish, even though the remover also answered that it was done.
    // The second one is stopped before it ever steps.
    EXPECT_THAT((std::array{remover.stops, remover.finishes, removed.steps, removed.stops}), ElementsAre(1, 0, 0, 1));
    EXPECT_EQ(last.GetFrame(), 1);
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST(AnimationManager, TellsTheOwnerOfTheEndButNotOfARemoval) {
    AnimationManager manager;
    struct : IBmpHost {
        // Adds the animation again from within the notice of its end; ends grows only if the
        // manager accepts it, so it must have let go of it by then.
        void OnAnimationEnd(IAnimation& animation) override { ends += AnimationManager::Instance().Add(animation); }
        int ends = 0;
    } restarter;
    Scripted animation;
    animation.onStep = [] { return false; };
    animation.SetOwner(&restarter);
    manager.Add(animation);
    manager.StepAll();
    EXPECT_TRUE(animation.IsRunning());
    manager.RemoveAll();
    // The step that ended brought one Finish and one notice. RemoveAll brought the one Stop and no
    // second notice, or ends would be 2.
    EXPECT_THAT((std::array{restarter.ends, animation.finishes, animation.stops}), ElementsAre(1, 1, 1));
    EXPECT_FALSE(animation.IsRunning());
}

TEST_F(Flight, SlowsDownByFrictionAndSpringsBackFromBeyondAnEnd) {
    Release(-100, 0);
    EXPECT_THAT(Fly(), ElementsAre(-100));
    Release(-100, -4);
    // The steps shrink from 3 to 2, 1 and 0. The last position comes twice, as a step that moves
    // nothing is still drawn before the flight ends.
    EXPECT_THAT(Fly(), ElementsAre(-104, -107, -109, -111, -112, -113, -113));
    // Released 3 pixels beyond either end, the position returns by one pixel a step and stops
    // exactly at the end.
    Release(3, 0);
    EXPECT_THAT(Fly(), ElementsAre(2, 1, 0));
    Release(-3003, 0);
    EXPECT_THAT(Fly(), ElementsAre(-3002, -3001, -3000));
    // However far the last move went, the first step covers no more than 32 pixels.
    Release(-2000, 500);
    EXPECT_EQ(Fly().front(), -2000 + 32);
}

TEST_F(Flight, AlwaysComesToRestInsideTheRange) {
    // Starts beyond, at and just inside both ends, each with moves up to one pixel more than the
    // largest step of 32.
    for (const int from : {300, 1, 0, -1, -7, -50, -2950, -2999, -3000, -3300}) {
        for (int lastMove = -33; lastMove <= 33; ++lastMove) {
            Release(from, lastMove);
            Fly();
            ASSERT_TRUE(position <= 0 && position >= -3000) << from << " by " << lastMove << " ends at " << position;
        }
    }
}

TEST_F(Flight, DrawsOnlyTheUncoveredBandYetShowsTheSameAsAWholeFrame) {
    const Canvas screen, whole;
    ASSERT_TRUE(manager.GetBuffer().Create(screen, 240, 320));
    const auto drawStripes = [&](HDC dc, const RECT& area) {
        // Colours a row by its place in the content, y - position, so content shown even one row
        // off differs from the whole frame.
        for (int y = area.top; y < area.bottom; ++y)
            FillSolidRect(dc, {area.left, y, area.right, y + 1}, FromRgb565(WORD(y - position)));
    };

    Release(-60, 20);
    for (manager.StepAll(); manager.GetDirtyRect(); manager.StepAll()) {
        int rows = 0;
        const auto paint = [&](const RECT& area) { rows = area.Height(), drawStripes(screen, area); };
        scroll.DrawFrame(screen, kViewport, paint);
        // The first frame paints all 200 rows. Later ones move the old picture and paint the gap,
        // at most the 20 pixels of the first speed.
        EXPECT_LE(rows, scroll.GetFrame() > 1 ? 20 : 200);
        // Drawing a frame twice without a step between must not move the picture a second time.
        if (scroll.GetFrame() % 3 == 0)
            scroll.DrawFrame(screen, kViewport, paint);
        drawStripes(whole, kViewport);
        ASSERT_TRUE(screen == whole) << "frame " << scroll.GetFrame();
    }
}

TEST(AcScrollView, FollowsThePenAtOnceUnlessItCameDownOnAControl) {
    AnimationManager manager;
    Page page;
    CBmpButton button;
    button.Create({}, u"button", {RECT::At(0, 0, 50, 200)});
    page.GetControls().Add(&button);
    page.GetControls().ShowAll();
    page.GetControls().SetHost(&page);

    // Beside the button one pixel scrolls at once. On it, 26 pixels still count as a click and
    // leave the page where it is; 27 scroll by the full distance and the click is lost.
    const struct { int x, moved, position; } cases[] = {{100, -1, -1}, {10, -26, 0}, {10, -27, -27}};
    for (const auto& [x, moved, position] : cases) {
        CBmpBase* pressed = nullptr;
        page.SetScrollPosition(0);
        page.OnLButtonDown({x, 100}, pressed);
        // The lift of the round before left an animation in the manager, and the press must have
        // removed it.
        EXPECT_EQ(manager.GetCount(), 0);
        page.OnMouseMove({x, 100 + moved});
        EXPECT_EQ(page.GetScrollPosition(), position);
        page.OnLButtonUp({x, 100 + moved});
        EXPECT_EQ(manager.GetCount(), 1);
        EXPECT_EQ(page.Take(), position == 0 ? Events{"click button"} : Events{});
    }
}

TEST(DragTracker, JudgesAFlickByTheLastMoveAlone) {
    using enum DragDirection;
    // The last move starts at 100, 100. Going to y 95 is Up although the whole gesture went down,
    // and 50 across with 4 down is no vertical flick. On the horizontal axis 10 to the right count
    // as Right, whatever the 100 upwards.
    const struct {
        DragAxis axis;
        POINT last;
        DragDirection direction;
    } cases[] = {
        {DragAxis::Vertical, {100, 95}, Up},     {DragAxis::Vertical, {100, 105}, Down},
        {DragAxis::Vertical, {150, 104}, None},  {DragAxis::Horizontal, {90, 100}, Left},
        {DragAxis::Horizontal, {110, 0}, Right},
    };
    for (const auto& [axis, last, direction] : cases) {
        DragTracker tracker(axis);
        tracker.Begin({0, 0});
        tracker.Move({100, 100});
        Sleep(2);  // a speed needs two ticks that differ
        EXPECT_TRUE(tracker.Move(last));
        EXPECT_EQ(tracker.GetDirection(), direction);
    }
}

TEST(Easing, RunsFromTheStartToTheEndOnACurve) {
    // The arguments are time, start, distance and duration, so the end is 10 + 80 = 90. Halfway in
    // time, easing out has covered three quarters, 10 + 60, and easing in one quarter, 10 + 20.
    EXPECT_THAT((std::array{EaseOutQuad(0, 10, 80, 8), EaseOutQuad(4, 10, 80, 8), EaseOutQuad(8, 10, 80, 8)}),
                ElementsAre(10, 70, 90));
    EXPECT_THAT((std::array{EaseInQuad(0, 10, 80, 8), EaseInQuad(4, 10, 80, 8), EaseInQuad(8, 10, 80, 8)}),
                ElementsAre(10, 30, 90));
}
