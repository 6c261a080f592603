/*
 * Turns the menu of one soft key into a pop-up window and sends the chosen command back through
 * the bar. The path of open items decides what LayOut puts in the rows, and painting, hit tests
 * and key steps all read those rows, so each change of the path is followed by a new LayOut. Pen
 * and keys both end in Activate, which goes back, opens a sub-menu or hands over a command. The
 * rows and the path point at items that the bar owns, so none of this may outlast the bar's keys.
 */
#include "platform/shell/PopupMenu.h"

#include <utility>

#include "platform/shell/Look.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/Display.h"

namespace {

constexpr WCHAR kClassName[] = u"PopupMenu";
constexpr int kScreenMargin = 4;
constexpr int kPadding = 4;
constexpr int kSeparatorHeight = 5;
constexpr int kMinWidth = 150;
constexpr int kTextIndent = 14;

/// The column for a mark or an arrow.
constexpr int kSignWidth = 30;
constexpr int kDotRadius = 4;

// Direction 1 puts the tip 2.5 pixels to the right of the middle, and -1 mirrors the same three
// points to the left.
void DrawArrow(HDC dc, POINT middle, double direction, COLORREF color) {
    StrokeLine(dc, middle, {{-2 * direction, -4.5}, {2.5 * direction, 0}, {-2 * direction, 4.5}}, look::kStrokeWidth,
               color);
}

}  // namespace

// The result is never null. If the window could not be made, Window() is empty, and that is what
// the bar tests.
std::shared_ptr<PopupMenu> PopupMenu::Open(SoftKeyBar& bar, SoftKeyBar::Side side) {
    const auto popup = std::make_shared<PopupMenu>(bar, side);
    if (popup->Create(WS_EX_MENU, kClassName, WS_POPUP, popup->LayOut(), GetParent(bar.Window())))
        ShowWindow(popup->Window(), SW_SHOWNA);
    return popup;
}

// The path starts with the key and GoBack runs only from a sub-menu, so m_path.back() can be
// relied on.
PopupMenu::PopupMenu(SoftKeyBar& bar, SoftKeyBar::Side side)
    : m_bar(bar), m_side(side), m_path{&bar.Keys().items[side]} {}

void PopupMenu::Close() {
    if (Window())
        DestroyWindow(Window());
}

LRESULT PopupMenu::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHOOSECOMMAND:
        return Choose(UINT(wParam));
    case WM_CANCELMODE:
        Close();
        return 0;
    // The key is lit while this window exists, so the bar has to be drawn again when it goes.
    case WM_DESTROY:
        m_bar.Invalidate();
        return 0;
    default:
        return ShellWindow::Handle(message, wParam, lParam);
    }
}

RECT PopupMenu::LayOut() {
    m_rows.clear();
    if (m_path.size() > 1)
        m_rows.push_back({m_path.back()});
    for (const MenuItem& item : m_path.back()->menu.items)
        m_rows.push_back({&item});

    const RECT room = kWorkArea.Inset(kScreenMargin, kScreenMargin);
    int width = kMinWidth, separators = 0;
    for (const Row& row : m_rows) {
        width = std::max(width, look::MeasureText(row.item->text, look::kCommandFont).cx + kTextIndent + kSignWidth);
        separators += row.item->isSeparator;
    }
    width = std::min(width, room.Width());
    // Rows shrink when there are too many for the full touch height. With 250 pixels of room, 2
    // separators and 11 other rows, each gets (250 - 8 - 10) / 11 = 21. The lower bound of 1
    // avoids a division by zero for a menu that is empty or has only separators.
    const int share =
        (room.Height() - 2 * kPadding - separators * kSeparatorHeight) / std::max(int(m_rows.size()) - separators, 1);

    int y = kPadding;
    for (Row& row : m_rows) {
        row.rect =
            RECT::At(0, y, width, row.item->isSeparator ? kSeparatorHeight : std::min(share, look::kTouchHeight));
        y = row.rect.bottom;
    }
    const int height = y + kPadding;
    // The rows count from the window's own top, while this place is on the screen: the lower edge
    // stays put and the menu grows upwards, on the side of its key.
    return RECT::At(m_side == SoftKeyBar::Left ? room.left : room.right - width, room.bottom - height, width, height);
}

void PopupMenu::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kPaper);
    for (const Row& row : m_rows)
        PaintRow(dc, row);
}

void PopupMenu::PaintRow(HDC dc, const Row& row) const {
    const auto& [item, rect] = row;
    const int middle = (rect.top + rect.bottom) / 2;
    if (item->isSeparator) {
        FillSolidRect(dc, {rect.left, middle, rect.right, middle + 1}, theme::kLine);
        return;
    }
    if (item == m_highlighted)
        FillRounded(dc, rect.Inset(kPadding, 1), look::kCornerRadius, theme::kTint);

    if (IsHeading(item)) {
        DrawArrow(dc, {kTextIndent + 3, middle}, -1, theme::kAccent);
        look::DrawLabel(dc, item->text, {kSignWidth, rect.top, rect.right - kPadding, rect.bottom}, look::kCommandFont,
                        theme::kAccent);
        FillSolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, theme::kLine);
        return;
    }

    look::DrawLabel(dc, item->text, {kTextIndent, rect.top, rect.right - kSignWidth, rect.bottom}, look::kBodyFont,
                    item->enabled ? theme::kInk : theme::kDisabled);
    const POINT sign{rect.right - kSignWidth / 2 - kPadding, middle};
    const COLORREF color = item->enabled ? theme::kAccent : theme::kDisabled;
    // An arrow takes precedence over a mark. The mark is an empty rectangle widened by 4 on each
    // side, so an 8 by 8 square whose corner radius of 4 makes it a disc.
    if (item->HasMenu())
        DrawArrow(dc, sign, 1, color);
    else if (item->marked)
        FillRounded(dc, RECT::At(sign.x, sign.y, 0, 0).Inset(-kDotRadius, -kDotRadius), kDotRadius, color);
}

void PopupMenu::OnPenDown(POINT point) {
    OnPenMove(point);
}

void PopupMenu::OnPenMove(POINT point) {
    const auto row = std::ranges::find_if(m_rows, [&](const Row& row) { return row.rect.Contains(point); });
    Highlight(row != m_rows.end() && row->item->CanBeChosen() ? row->item : nullptr);
}

void PopupMenu::OnPenUp(POINT point) {
    OnPenMove(point);
    // Activate may leave a new highlight behind for the keys; after a tap it is cleared. A release
    // on a row that cannot be chosen keeps the menu open, and one outside the window closes it.
    if (const MenuItem* item = m_highlighted) {
        Activate(*item);
        Highlight(nullptr);
    } else if (!GetClientRect(Window()).Contains(point)) {
        Close();
    }
}

void PopupMenu::OnKeyDown(UINT key) {
    if (key == VK_UP || key == VK_DOWN)
        Step(key == VK_UP ? -1 : 1);
    else if (key == VK_LEFT && m_path.size() > 1)
        GoBack();
    else if (key == VK_RIGHT && m_highlighted && m_highlighted->HasMenu() && !IsHeading(m_highlighted))
        Activate(*m_highlighted);
}

void PopupMenu::OnKeyStroke(UINT key) {
    if (key == VK_RETURN && m_highlighted)
        Activate(*m_highlighted);
    else if (key == VK_ESCAPE && m_path.size() > 1)
        GoBack();
    else if (key == VK_ESCAPE || key == VK_TSOFT1 || key == VK_TSOFT2)
        Close();
}

void PopupMenu::Highlight(const MenuItem* item) {
    if (std::exchange(m_highlighted, item) != item)
        Invalidate();
}

void PopupMenu::Step(int direction) {
    const int count = int(m_rows.size());
    // With no highlight the search gives `count`. In 5 rows, down then starts from -1 and reaches
    // 0, while up reaches (5 - 1 + 5) % 5 = 4. The loop makes at most one full turn, and if no row
    // qualifies the highlight stays as it was.
    int index = int(std::ranges::find(m_rows, m_highlighted, &Row::item) - m_rows.begin());
    if (index == count && direction > 0)
        index = -1;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + direction + count) % count;
        if (m_rows[index].item->CanBeChosen() && !IsHeading(m_rows[index].item))
            return Highlight(m_rows[index].item);
    }
}

void PopupMenu::Activate(const MenuItem& item) {
    if (IsHeading(&item)) {
        GoBack();
    } else if (item.HasMenu()) {
        m_path.push_back(&item);
        MoveWindow(Window(), LayOut());
        Invalidate();
        // The highlighted item has just become the heading in row 0, so one step down lands on the
        // first row that can be chosen.
        Step(1);
    } else if (!Choose(item.command)) {
        // Choose closes the menu only when the bar accepts the command. Closing here as well means
        // that a refused one does not leave the menu standing.
        Close();
    }
}

void PopupMenu::GoBack() {
    // The item whose sub-menu is left becomes the highlight, so the keys go on from where they
    // entered. It must be read before the path drops it.
    m_highlighted = m_path.back();
    m_path.pop_back();
    MoveWindow(Window(), LayOut());
    Invalidate();
}

bool PopupMenu::Choose(UINT command) {
    const bool chosen = m_bar.Choose(command);
    if (chosen)
        Close();
    return chosen;
}
