// Takes the input for the main skin and for each page's, builds the controls, and draws and presses them.

#include <regex>

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"
#include "ui/controls/BmpEditBox.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpMenu.h"
#include "ui/controls/BmpMsgBox.h"
#include "ui/drawing/BitmapUtil.h"
#include "ui/drawing/Selectors.h"
#include "ui/scrolling/AnimationManager.h"
#include "ui/skin/BmpBuilder.h"
#include "ui/skin/SkinPages.h"

namespace {

// Loads one input as the main skin and, if that is accepted, as the file of every page, so that
// all the builders read the same bytes. The named controls are then looked up, filled, drawn and
// sent keys and pen strokes. The phone and its window are made once and shared by all runs, while
// the builder and its controls belong to a single run. Mutate edits attributes within the markup,
// which keeps most of its structure intact for the loader.
constexpr std::u16string_view kMainFile = u"vg_skin_p.xml";
constexpr std::u16string_view kText = u"Café 🍜, with a name that is too long for one line";
constexpr RECT kClient{0, 0, 240, 268};
const SkinPage* const kPages[] = {&kCategoryPage, &kListPage, &kDetailPage, &kEditPage, &kPostcardPage};

std::u16string PathOf(std::u16string_view file) {
    return std::u16string(kSkinFolder).append(file);
}

std::u16string PathOf(const SkinPage& page) {
    // Prefers the layout with a map where a page has one, which matches the MapVariant::WithMap
    // that Fuzz asks the builders for.
    return PathOf(page.fileWithMap.empty() ? page.file : page.fileWithMap);
}

/// An edit box cannot be built without one.
HWND Window() {
    static TestPhone phone;
    // Statics are set up in this order, so the phone is there before the window is created, and
    // both last until the process ends.
    static const HWND window = [] {
        RegisterClassW({.lpszClassName = u"Skin", .lpfnWndProc = DefWindowProcW});
        return CreateWindowExW(WS_EX_LEFT, u"Skin", u"", 0, 0, 0, kClient.Width(), kClient.Height(), HWND{});
    }();
    Require(window != HWND{}, "the phone runs");
    return window;
}

/// Gives the control something to show.
void Fill(CBmpBase& control) {
    if (auto* label = dynamic_cast<CBmpLabel*>(&control)) {
        // The parity of the height picks the mode: a label 15 high wraps and one 16 high does not.
        // The input thus reaches both ways of drawing without extra bytes, and the same input
        // repeats the same choice.
        label->SetWordWrap(label->GetHeight() % 2 != 0);
        label->SetText(kText);
    } else if (auto* button = dynamic_cast<CBmpButton*>(&control)) {
        button->SetText(kText);
    } else if (auto* image = dynamic_cast<CBmpImage*>(&control)) {
        image->SetFill(image->GetHeight() % 2 != 0);
    } else if (auto* editBox = dynamic_cast<CBmpEditBox*>(&control)) {
        editBox->SetMultiLine(editBox->GetHeight() % 2 != 0);
        editBox->SetText(kText);
    } else if (auto* list = dynamic_cast<CBmpListView*>(&control)) {
        list->SetItemCount(500);
    } else if (auto* menu = dynamic_cast<CBmpMenu*>(&control)) {
        // Mixes plain entries, a separator and an entry with two nested ones, so that opening,
        // paging and moving through the menu have something to work on.
        menu->SetItems({{1}, {2, 0, false, true, true, {{3}, {4}}}, {.isSeparator = true}, {5}, {6}, {7}, {8}});
    } else if (auto* msgBox = dynamic_cast<CBmpMsgBox*>(&control)) {
        msgBox->Show({.id = 1, .title = 1, .buttons = {1, 1, 1}});
    }
}

void Use(CBmpBase* control, HDC dc) {
    if (!control)
        return;
    control->Show(true);
    // The file says nothing of most controls, and those are all alike.
    const bool hasOwnLayout = dynamic_cast<CBmpMenu*>(control) || dynamic_cast<CBmpMsgBox*>(control);
    if (control->GetRect() == RECT{} && !hasOwnLayout)
        return;
    Fill(*control);
    control->Show(true);
    control->Draw(dc, kClient);

    for (const Transition transition :
         {Transition::MsgBoxZoom, Transition::MenuOpen, Transition::MenuPage, Transition::MenuClose}) {
        RECT dirty{};
        // Goes from frame 1 straight to 5, as happens when drawing falls behind.
        for (const int frame : {0, 1, 5})
            control->DrawTransitionFrame(dc, dirty, transition, frame);
    }
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_UP, VK_RETURN}) {
        control->OnKeyDown(key, 0);
        control->OnKeyUp(key, 0);
    }
    // The middle of the control: one at x 10 with a width of 100 is pressed at x 60.
    const POINT pen{control->GetX() + control->GetWidth() / 2, control->GetY() + control->GetHeight() / 2};
    control->OnLButtonDown(pen);
    // Delivers the menu's press timer by hand, so the pressed state is reached without waiting for
    // real time to pass.
    control->OnTimer(TIMERID_MENU_PRESS);
    control->Draw(dc, kClient);
    // Moves the pen 40 pixels up before it is lifted, so that the press becomes a drag.
    control->OnMouseMove({pen.x, pen.y - 40});
    control->OnLButtonUp(pen);
}

}  // namespace

/// The skins of the image, quicker ones with only the first control of each kind, and what none of them uses.
std::vector<std::string> Seeds() {
    // Besides the main skin there are a tiny one with a separator image and a UTF-16 one behind
    // its byte order mark. BytesOf takes that literal as an array, so its closing zero is part of
    // the seed.
    std::vector<std::string> seeds = {
        ReadPhoneFile(PathOf(kMainFile)),
        R"(<s><list><hseparator><list_separator w="99" h="1" linestyle="2" img="vg_arrow_up.bmp"/>)"
        "</hseparator></list></s>",
        "\xFF\xFE" + BytesOf(u"<?xml version=\"1.0\"?><skin><font><L0409 fsize=\"9\"/></font></skin>")};
    // Matches the end of a self-closing element and the run of such elements after it. Replacing
    // that with the bare end turns <a x="1"/> <b y="2"/> <c z="3"/> into <a x="1"/>.
    const std::regex followingControls(R"(/>\s*(<\w+ [^<>]*/>\s*)+)");
    for (const SkinPage* page : kPages) {
        seeds.push_back(ReadPhoneFile(PathOf(*page)));
        seeds.push_back(std::regex_replace(seeds.back(), followingControls, "/>"));
    }
    return seeds;
}

/// Gives an attribute another value, or puts a new one in front of it.
void Mutate(std::string& input, Random& random) {
    // Adding 1 keeps the modulus above zero for an empty input. A search that starts behind the
    // last assignment finds nothing, and the input then stays as it is.
    const std::size_t assignment = input.find("=\"", random() % (input.size() + 1));
    if (assignment == input.npos)
        return;
    // Extremes of int, empty text, a colour and file names are put in whatever the attribute is,
    // so a number may get a name and the reverse.
    const std::string value = OneOf<std::string>(
        random, {"0", "1", "2", "-1", "4096", "-4096", "2147483647", "-2147483648", std::to_string(random() % 400), "",
                 "255,0,255", "vg_arrow_up.bmp", "vg_arrow_right_mask.bmp", "Vesticam_bk1.bmp", "vg_skin_p.xml"});
    const std::size_t start = assignment + 2;
    if (random() % 3 != 0) {
        // In w="99" the value starts at 3 and its quote is at 5, so two characters go. Without a
        // closing quote the count becomes huge, and replace stops at the end of the input.
        input.replace(start, input.find('"', start) - start, value);
    } else {
        const std::string name =
            OneOf(random, {"w", "h", "img", "img_mask", "img_pressed", "border", "linestyle", "alpha", "align", "sip",
                           "fsize", "fweight", "fname", "bgclr", "min_w"});
        // Goes behind the last space before the assignment, so w="99" becomes h="1" w="99". If
        // there is no space, npos + 1 wraps to 0 and the attribute lands at the very front.
        input.insert(input.rfind(' ', assignment) + 1, name + "=\"" + value + "\" ");
    }
}

void Fuzz(std::string_view input) {
    WritePhoneFile(PathOf(kMainFile), input);
    // Declared before the builder, so it is destroyed after it and is still there while the
    // controls go.
    AnimationManager animations;
    BmpBuilder builder;
    if (!builder.LoadMainSkin(kSkinFolder, kMainFile, Window()))
        return;
    // The pages are written only once the main skin has loaded, which spares the work for inputs
    // that are turned away at the start.
    for (const SkinPage* page : kPages)
        WritePhoneFile(PathOf(*page), input);
    builder.BuildCategoryView(Window());
    builder.BuildListView(Window());
    builder.BuildDetailView(Window(), MapVariant::WithMap);
    builder.BuildEditView(Window(), MapVariant::WithMap);
    builder.BuildPostcardView(Window(), MapVariant::WithMap);

    const UniqueBitmap screen = CreateDibSection(kClient.Width(), kClient.Height(), RowOrder::TopDown, 16);
    const BitmapDC dc(screen.get());
    // The animation buffer needs its size and a matching DC before Use asks controls for
    // transition frames.
    animations.GetBuffer().Create(dc, kClient.Width(), kClient.Height());
    // These names are looked up apart from the page groups below. A name that yields no control is
    // passed on as null, which Use skips.
    for (const std::u16string_view name : {u"titlebar", u"popupmenu", u"listview", u"listview_in_category", u"msgbox"})
        Use(builder.FindControl(name), dc);
    for (const SkinPage* page : kPages) {
        for (const SkinGroup& group : page->groups) {
            for (const std::u16string_view name : group.names)
                Use(builder.FindControl(name), dc);
        }
    }
    // The window outlives this run, so messages still waiting are handled now, while the builder
    // and its controls exist.
    for (MSG message; PeekMessageW(message);)
        DispatchMessageW(message);
}
