// A window built from skin files, driven through the phone.

#include <deque>
#include <future>

#include <gmock/gmock.h>

#include "platform/shell/Dialogs.h"
#include "platform/windows/Display.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"
#include "ui/controls/BmpBox.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpEditBox.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpMsgBox.h"
#include "ui/controls/BmpPopupMenu.h"
#include "ui/controls/BmpProgressBar.h"
#include "ui/controls/BmpVLine.h"
#include "ui/layout/LayoutCell.h"
#include "ui/layout/LinearLayout.h"
#include "ui/scrolling/AcScrollView.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"
#include "ui/tests/TestSkin.h"
#include "ui/tests/TestWindow.h"
#include "ui/util/SystemHelpers.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// One of every control but the list, in a column that is longer than the window.
struct Form : Recording<AcScrollView>, IEditBoxListener {
    // The handle is kept for the controls that are made by hand and for the menu bar, which need a
    // window when BuildControl runs.
    explicit Form(HWND window) : window(window) {}

    std::u16string_view GetName() const override { return u"Form"; }

    // Fills the page from top to bottom; the order of these calls is the order on the screen.
    // Seven controls share a line through row, which joins the page as one entry. The menu and the
    // message box belong to the view but to no layout, so they keep the place their skin gives
    // them.
    bool BuildControl(BmpBuilder& builder) override {
        page.SetMargins({5, 5, 5, 5});
        page.SetSpacing(5);
        Place<CBmpLabel>(page, builder, u"titlebar")->SetText(u"A title that is a good deal too long for its one line");
        name = Place<CBmpEditBox>(page, builder, u"edit_editbox_nam");
        number = Place<CBmpEditBox>(page, builder, u"edit_editbox_tel");
        note = Place<CBmpEditBox>(page, builder, u"edit_editbox_not");
        Place(page, builder, u"edit_hseparator");

        row.SetSpacing(8);
        Place(row, builder, u"edit_icon_geo");
        Make<CBmpVLine>(row, {RECT::At(0, 0, 1, 0), PictureSkin::kSolid, kBlack});
        degrees = Place<CBmpEditBox>(row, builder, u"edit_editbox_geo_d");
        button = Place<CBmpButton>(row, builder, u"edit_gps_btn");
        Make<CBmpBox>(row, {RECT::At(0, 0, 28, 0), BoxSkin::Shape::Rounded, kBlue, kFieldColor});
        Make<CBmpColorBlock>(row, {RECT::At(0, 0, 28, 0), kRed, 128});
        page.Add(row);
        Make<CBmpProgressBar>(page, {RECT::At(0, 0, 230, 6), 0, kButtonColor, RGB(200, 200, 200)}).SetPosition(0.4f);
        Place<CBmpLabel>(page, builder, u"edit_record_id")->SetText(u"A tall label");
        page.SetX(0);

        for (CBmpEditBox* box : {name, number, note, degrees})
            box->SetListener(this);
        note->SetMultiLine(true);
        // Asks for FilterInput on this box, which then limits it to two characters.
        degrees->SetFiltersInput(true);
        degrees->SetText(u"48");
        button->SetText(u"Locate");
        menu = AddSkinControl<CBmpPopupMenu>(builder, u"popupmenu");
        question = AddSkinControl<CBmpMsgBox>(builder, u"msgbox");
        return CreateMenuBar(nullptr, window, 7);
    }

    // Takes a control that the builder made from the skin, adds it to this view and gives it a
    // cell in the box.
    template <typename Control = CBmpBase>
    Control* Place(LayoutBox& box, const BmpBuilder& builder, std::u16string_view controlName) {
        Control* control = AddSkinControl<Control>(builder, controlName);
        AddCell(box, control);
        return control;
    }

    // For controls without a skin entry. The view takes ownership; the reference stays valid,
    // because moving the unique_ptr does not move the control.
    template <typename Control>
    Control& Make(LayoutBox& box, typename Control::Skin skin) {
        auto owned = std::make_unique<Control>();
        Control& control = *owned;
        control.Create(window, u"", std::move(skin));
        GetControls().Adopt(std::move(owned));
        AddCell(box, &control);
        return control;
    }

    void AddCell(LayoutBox& box, CBmpBase* control) {
        cells.emplace_back().Attach(control);
        box.Add(cells.back());
    }

    void OnActivate(AcView*) override { menu->Show(false); }
    void OnCommand(UINT id) override { Note(u"soft key %u", id); }

    void Draw(HDC dc, const RECT& paintRect) override {
        // The height can change whenever the note grows, so range and position are set anew at
        // each drawing. The position is 0 or negative and so serves directly as the page's top.
        SetScrollRange(page.GetHeight());
        page.SetY(GetScrollPosition());
        DrawScrolled(dc, paintRect, [&](const RECT& area) {
            // The background comes first, since the controls do not cover the whole area.
            FillSolidRect(dc, area, kWhite);
            AcScrollView::Draw(dc, area);
        });
    }

    void OnEditBoxNavi(CBmpEditBox&, UINT key) override { Note(u"leave by %u", key); }
    // Applied when a box is left, so a test can tell an edited empty box from one that was never
    // entered.
    std::u16string FilterText(CBmpEditBox&, std::u16string text) override { return text.empty() ? u"(empty)" : text; }
    std::u16string FilterInput(CBmpEditBox&, std::u16string text, int&) override { return text.substr(0, 2); }

    HWND window;
    VBoxLayout page;
    HBoxLayout row;
    // Boxes get their cells by reference. A deque does not move its elements when it grows at the
    // end, as a vector would.
    std::deque<LayoutCell> cells;
    // These point to controls that are owned elsewhere.
    CBmpEditBox *name, *number, *note, *degrees;
    CBmpButton* button;
    CBmpPopupMenu* menu;
    CBmpMsgBox* question;
};

struct Rows : Recording<AcView> {
    std::u16string_view GetName() const override { return u"Rows"; }

    bool BuildControl(BmpBuilder& builder) override {
        // Lends its font and colour to the rows and is not itself added to the view.
        style = builder.FindControl<CBmpLabel>(u"titlebar");
        list = AddSkinControl<CBmpListView>(builder, u"listview");
        list->SetItemCount(100);
        return true;
    }

    // The list leaves the drawing of a row to its view; the rectangle is already where the row
    // belongs on the screen.
    void DrawListItem(HDC dc, int row, const RECT& rect, bool selected) override {
        FillSolidRect(dc, rect, selected ? kButtonColor : kFieldColor);
        style->DrawTextAt(Format(u"Row %d", row), dc, {5, rect.top + 8});
    }

    // Counts finished animations, which shows whether a flick went on after the pen was lifted.
    void OnAnimationEnd(IAnimation&) override { ++flights; }

    CBmpLabel* style;
    CBmpListView* list;
    int flights = 0;
};

class Window : public testing::Test {
protected:
    // The files must exist before they are loaded, and the main skin must be loaded before the
    // pages. Both views are built here, but a test that wants the list pushes it itself.
    Window() {
        WriteTestSkin();
        EXPECT_TRUE(builder.LoadMainSkin(kSkinFolder, kTestSkin, handle));
        EXPECT_TRUE(builder.BuildEditView(handle, MapVariant::WithoutMap));
        EXPECT_TRUE(builder.BuildPostcardView(handle, MapVariant::WithMap));
        EXPECT_TRUE(form.BuildControl(builder) && rows.BuildControl(builder));
        window.Push(form);
        UpdateWindow(handle);
    }

    // The views are destroyed before the window, whose stack must not refer to them by then.
    ~Window() override { window.GetViewStack().PopAll(); }

    // Controls count from the top of the window, screenshots from the top of the screen, where the
    // bar lies.
    static RECT OnScreen(const CBmpBase& control) { return control.GetRect().Moved(0, kBarHeight); }

    void Tap(POINT point) {
        window.RunDuring([&] { phone.Tap(point.x, point.y + kBarHeight); });
    }

    // Centring an empty size in the rectangle yields its middle.
    void Tap(const CBmpBase& control) { Tap(Centered({}, control.GetRect())); }

    void Drag(int fromY, int toY, int milliseconds) {
        window.RunDuring([&] { phone.Drag(120, fromY + kBarHeight, 120, toY + kBarHeight, milliseconds); });
    }

    void Key(const std::string& name) {
        window.RunDuring([&] { phone.Key(name); });
    }

    void Type(const std::string& text) {
        window.RunDuring([&] { phone.Type(text); });
    }

    Screenshot Shoot(const std::string& name = {}) {
        // An empty action still works off messages, animations and painting, so the picture shows
        // a window at rest.
        window.RunDuring([] {});
        return phone.Shoot(name);
    }

    /// What was drawn bit by bit is what a whole repaint gives.
    bool IsUpToDate() {
        const Screenshot before = Shoot();
        // With the whole window invalid, the second picture is drawn from scratch.
        InvalidateRect(handle, nullptr);
        const Screenshot after = Shoot();
        // The pixels of the bar on top are left out, because the window does not draw them.
        const auto titleBar = kBarHeight * kScreenWidth;
        return std::equal(before.pixels.begin() + titleBar, before.pixels.end(), after.pixels.begin() + titleBar);
    }

    // The order matters: the handle comes from the window and the form needs the handle.
    // Destruction runs backwards, so views and builder go before the window.
    TestPhone phone;
    TestWindow window;
    const HWND handle = window.GetHandle();
    BmpBuilder builder;
    Form form{handle};
    Rows rows;
};

}  // namespace

TEST_F(Window, ShowsEveryControlAndTakesTapsAndKeys) {
    form.name->SetText(u"Café Müller");
    form.number->SetText(u"+49 89 123");
    form.note->SetText(u"A note that is long enough to need a second line, and then a third line for its end.");
    // The focused button has 64 * 28 = 1792 pixels, less its rounded corners and its text.
    EXPECT_GT(Shoot("toolkit-controls").Count(kWorkArea, kFocusedButtonColor), 1000);

    Tap(*form.button);
    Key("enter");
    Key("softleft");
    // The tap and the enter key each click the button; the left soft key sends 100, its id in the
    // menu bar.
    EXPECT_THAT(form.Take(), ElementsAre("click edit_gps_btn", "click edit_gps_btn", "soft key 100"));
    EXPECT_TRUE(IsUpToDate());
}

TEST_F(Window, HasSoftKeysThatAViewCanChange) {
    // The right key opens a menu, the left one is a plain command.
    EXPECT_TRUE(form.GetSoftKeyMenu(SoftKey::Right) && !form.GetSoftKeyMenu(SoftKey::Left));
    EXPECT_TRUE(form.SetSoftKeyText(100, u"Leave") && form.EnableSoftKey(100, false));
    // Refused in turn: an id that the bar lacks, a view that has no bar, and a bar that does not
    // exist.
    EXPECT_FALSE(form.SetSoftKeyText(5, u"") || rows.EnableSoftKey(100, true) || rows.CreateMenuBar({}, handle, 8));
    Key("softleft");
    EXPECT_THAT(form.Take(), IsEmpty());
}

TEST_F(Window, ScrollsAPageThatIsDraggedAndStopsAtItsEnd) {
    Drag(250, 20, 200);
    // The position is negative when scrolled, and its lower end is where the bottom of the page
    // meets the bottom of the window.
    EXPECT_EQ(form.GetScrollPosition(), kWorkArea.Height() - form.page.GetHeight());
    EXPECT_TRUE(IsUpToDate());
    // Starts on the button, and the next one in an edit box. A drag must neither click the one nor
    // open the other.
    Drag(form.button->GetY() + 5, 260, 200);
    EXPECT_EQ(form.GetScrollPosition(), 0);
    Drag(form.name->GetY() + 5, 200, 200);
    EXPECT_THAT(form.Take(), IsEmpty());
    EXPECT_FALSE(CBmpEditBox::GetActive());
}

TEST_F(Window, FlicksAListOnAndClicksItsRows) {
    window.Push(rows);
    Drag(240, 40, 100);
    // The pen moved by 200, so anything beyond is the list running on by itself.
    EXPECT_LT(rows.list->GetScrollOffset(), -200);
    EXPECT_EQ(rows.flights, 1);
    EXPECT_THAT(rows.Take(), IsEmpty());
    EXPECT_TRUE(IsUpToDate());

    // Asked before the tap, because where the list came to rest depends on the flick.
    const int row = rows.list->RowAt(100);
    Tap({120, 100});
    Key("down");
    Key("enter");
    // The tap clicks the row and selects it; down moves to the next, and enter clicks that.
    EXPECT_THAT(rows.Take(), ElementsAre("row " + std::to_string(row), "row " + std::to_string(row + 1)));
    // A selected row covers 240 * 40 = 9600 pixels, so the limit leaves ample room for its text.
    EXPECT_GT(Shoot("toolkit-list").Count(kWorkArea, kButtonColor), 3000);
}

TEST_F(Window, TypesIntoEachKindOfEditBox) {
    Tap(*form.name);
    Type("Größe 1");
    // Typed text belongs to the editor at first and reaches the control when the box is left.
    EXPECT_EQ(form.name->GetText(), u"");
    Tap(*form.number);
    Type("+4a9 (p#)x");
    Tap(*form.degrees);
    // The box already shows 48, which the typing replaces. The x is dropped, and FilterInput keeps
    // two characters of what remains.
    Type("1x23");
    Tap(*form.note);
    // Leaves the note without another box to go to, which also puts the input panel away.
    CBmpEditBox::Activate(nullptr);

    EXPECT_EQ(form.name->GetText(), u"Größe 1");
    EXPECT_EQ(form.number->GetText(), u"+49 (p#)");
    EXPECT_EQ(form.degrees->GetText(), u"12");
    EXPECT_EQ(form.note->GetText(), u"(empty)");
    EXPECT_FALSE(SipGetInfo().fdwFlags & SIPF_ON);
    EXPECT_TRUE(IsUpToDate());
    Key("enter");
    EXPECT_THAT(form.Take(), ElementsAre("click edit_gps_btn"));
}

TEST_F(Window, ReportsTheKeysThatLeaveAnEditBox) {
    Tap(*form.name);
    Type("a");
    for (const char* key : {"right", "left", "left", "right", "down", "enter"})
        Key(key);
    // Six keys give four notes, as arrows inside the text just move the caret. With "a" typed,
    // right leaves at the end, the first left steps before the letter, the second leaves, and
    // right steps back. Down and enter leave at once. The form merely notes it, so the box stays
    // active.
    EXPECT_THAT(form.Take(), ElementsAre("leave by 39", "leave by 37", "leave by 40", "leave by 13"));
    CBmpEditBox::Activate(nullptr);
    EXPECT_EQ(form.name->GetText(), u"a");
}

TEST_F(Window, KeepsAnEditBoxsOwnColourAfterARefresh) {
    builder.RefreshControls();
    // Editing another box first means that the editor has to switch from the note's background to
    // this one's.
    Tap(*form.note);
    Tap(*form.name);
    Type("Typing");
    EXPECT_TRUE(SipGetInfo().fdwFlags & SIPF_ON);
    // Three quarters of the 230 by 20 box; the rest is allowed for text and caret.
    EXPECT_GT(Shoot("toolkit-typing").Count(OnScreen(*form.name), kFieldColor), 230 * 20 * 3 / 4);
}

TEST_F(Window, GrowsANoteToAllOfItsWrappedText) {
    form.note->SetText(u"x");
    // One line of text gives the unit for the heights below.
    const int line = form.note->GetHeight(), buttonY = form.button->GetY();

    // Each word is a little over half a line: together they are not three lines wide, yet they take four.
    const std::u16string word(11, u'm');
    form.note->SetText(word + u" " + word + u" " + word + u" " + word);
    EXPECT_EQ(form.note->GetHeight(), 4 * line);
    // What lies below the note moves down by the three added lines, without waiting for a repaint.
    EXPECT_EQ(form.button->GetY(), buttonY + 3 * line);
    form.note->SetText(u"");
    EXPECT_EQ(form.note->GetHeight(), 15);
}

TEST_F(Window, CutsALongTextBeforeASurrogatePair) {
    // The limit is 511 units and each emoji takes two. After 509 letters one pair fits exactly;
    // after 510 it would reach 512, so it is left out whole instead of being split.
    for (const std::size_t plain : {509, 510}) {
        form.name->SetText(std::u16string(plain, u'x') + u"😀😀");
        // Entering and leaving takes the text through the editor, where the limit applies.
        CBmpEditBox::Activate(form.name);
        CBmpEditBox::Activate(nullptr);
        EXPECT_EQ(form.name->GetText().size(), plain == 509 ? 511 : 510);
    }
}

TEST_F(Window, AsksAQuestionThatTakesAllInput) {
    // Title and buttons are text ids from the skin's strings. The focus counts from 0, so enter
    // chooses the second button and answers 1002.
    const CBmpMsgBox::Request request{.id = 9, .title = 1, .buttons = {2, 3, 4}, .focus = 1};
    form.question->Show(request);
    form.StartTransition(*form.question, Transition::MsgBoxZoom, form.question->GetSkin().rect);
    // Two buttons are without focus and together have 3584 pixels before corners and text are
    // taken off.
    EXPECT_GT(Shoot("toolkit-question").Count(kWorkArea, kButtonColor), 2000);
    // The edit box lies behind the question and must not react.
    Tap(*form.name);
    EXPECT_FALSE(CBmpEditBox::GetActive());
    Key("enter");

    form.question->Show(request);
    Tap(*builder.FindControl(u"msgbox_thirdbtn"));
    form.question->Show(request);
    Key("back");
    // Three questions but two answers: the back key closes the box without one.
    EXPECT_THAT(form.Take(), ElementsAre("answer 9 1002", "answer 9 1003"));
    // Once closed, the box must leave nothing of itself on the screen.
    EXPECT_EQ(Shoot().Count(OnScreen(*builder.FindControl(u"msgbox_thirdbtn")), kButtonColor), 0);

    // Nobody touches this one; it closes by itself after its timeout and answers 2.
    form.question->Show({.id = 10, .timeout = 20});
    EXPECT_TRUE(window.RunUntil([&] { return !form.question->IsVisible(); }));
    EXPECT_THAT(form.Take(), ElementsAre("answer 10 2"));
}

TEST_F(Window, OpensAMenuInBothLooks) {
    for (const int look : {0, 1}) {
        WriteTestSkin(look);
        // Reloading updates the menu that the form already points to, so the form need not be
        // built again.
        ASSERT_TRUE(builder.LoadMainSkin(kSkinFolder, kTestSkin, handle));
        // Seven items for five visible rows, with a submenu and a disabled entry among them.
        form.menu->SetItems({{.id = 1, .textId = 2},
                             {.id = 2, .opensSubMenu = true, .subItems = {{21}, {22}}},
                             {.id = 3, .enabled = false},
                             {4},
                             {5},
                             {6},
                             {7}});
        form.menu->Show(true);
        form.menu->Open();
        Key("down");
        Key("down");
        // An arrow has 1 + 3 + 5 + 7 + 9 = 25 visible pixels. Two are expected: one beside the
        // item with a submenu, one for the rows further down.
        EXPECT_EQ(Shoot("toolkit-menu-" + std::to_string(look)).Count(OnScreen(*form.menu), kArrowColor), 2 * 25);
        for (const char* key : {"right", "down", "down", "enter"})
            Key(key);
        // The menu closes before it sends its command, so the handler finds it gone.
        EXPECT_THAT(form.Take(), ElementsAre("closed popupmenu", "command popupmenu 22"));
        EXPECT_EQ(Shoot().Count(kWorkArea, kArrowColor), 0);
    }
}

TEST_F(Window, ClosesOnlyTheDialogsThatItOwns) {
    // MessageBoxW blocks this thread until the dialog ends, so closing it has to come from another
    // one, started beforehand.
    const std::future closer = std::async(std::launch::async, [&] {
        EXPECT_TRUE(WaitUntil([] { return FindWindowW(u"Dialog", nullptr); }));
        CloseOwnedDialogs(form.GetMenuBar());
        // The menu bar does not own the dialog, so the first attempt must leave it open.
        EXPECT_TRUE(FindWindowW(u"Dialog", nullptr));
        CloseOwnedDialogs(handle);
    });
    // Closing a yes/no dialog this way counts as No.
    EXPECT_EQ(MessageBoxW(handle, u"Sure?", u"", MB_YESNO), IDNO);

    // A last message to the dialog may still be waiting for this thread's answer.
    window.RunDuring([&] { closer.wait(); });
}
