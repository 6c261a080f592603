#include "platform/shell/EditField.h"

#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/shell/Edit.h"
#include "platform/shell/Look.h"

namespace {

constexpr std::size_t kMaxLength = 2048;
constexpr std::size_t kEnd = std::u16string::npos;
constexpr int kCaretWidth = 1;
constexpr WCHAR kDeleteCharacter = 0x7F;

bool IsLeadSurrogate(WCHAR unit) {
    return (unit & 0xFC00) == 0xD800;
}

bool IsTrailSurrogate(WCHAR unit) {
    return (unit & 0xFC00) == 0xDC00;
}

}  // namespace

LRESULT EditField::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnTextChanged();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focused = message == WM_SETFOCUS;
        Invalidate();
        return 0;
    case WM_CHAR:
        OnCharacter(WCHAR(wParam));
        return 0;
    case EM_GETSEL:
        return MAKELONG(int(SelectionStart()), int(SelectionEnd()));
    case EM_SETSEL:
        Select(wParam, lParam < 0 ? kEnd : std::size_t(lParam));
        return 1;
    default:
        return Control::Handle(message, wParam, lParam);
    }
}

void EditField::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kPaper);
    SetTextColor(dc, theme::kInk);
    const LRESULT brush = SendMessageW(GetParent(Window()), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), Window());
    FillRect(dc, client, reinterpret_cast<HBRUSH>(brush));

    const std::u16string text = Text();
    const SIZE size = GetTextExtentPoint(MeasuringDC(), text);
    const int top = (client.Height() - size.cy) / 2;
    ScrollToCaret(client.Width());
    m_scroll = std::clamp(m_scroll, 0, std::max(0, size.cx + kCaretWidth - client.Width()));
    const auto column = [&](int from, int to) {
        return RECT{std::min(from, to), top, std::max(from, to), top + size.cy}.Moved(-m_scroll, 0);
    };

    for (const TextCluster& cluster : m_clusters) {
        if (m_focused && cluster.start >= SelectionStart() && cluster.end <= SelectionEnd())
            FillSolidRect(dc, column(cluster.leading, cluster.trailing), theme::kSelection);
    }
    const ScopedSelection font(dc, Font());
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, RECT{-m_scroll, 0, client.right, client.bottom}, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (m_focused && !HasSelection())
        FillSolidRect(dc, column(XOf(m_caret), XOf(m_caret) + kCaretWidth), theme::kAccent);
}

void EditField::OnTextChanged() {
    m_clusters = GetTextClusters(MeasuringDC(), Text());
    MoveCaret(kEnd);
}

void EditField::OnPenDown(POINT point) {
    SetFocus(Window());
    MoveCaret(PositionAt(point.x + m_scroll));
}

void EditField::OnPenMove(POINT point) {
    Select(m_anchor, PositionAt(point.x + m_scroll));
}

void EditField::OnKeyDown(UINT key) {
    switch (key) {
    case VK_LEFT:
        return MoveCaret(HasSelection() ? SelectionStart() : Before(m_caret));
    case VK_RIGHT:
        return MoveCaret(HasSelection() ? SelectionEnd() : After(m_caret));
    case VK_HOME:
        return MoveCaret(0);
    case VK_END:
        return MoveCaret(kEnd);
    case VK_DELETE:
        return DeleteTowards(After(m_caret));
    }
}

void EditField::OnCharacter(WCHAR unit) {
    const WCHAR lead = std::exchange(m_leadSurrogate, 0);
    if (unit == VK_BACK)
        return DeleteTowards(Before(m_caret));
    if (unit < u' ' || unit == kDeleteCharacter || ((Style() & ES_NUMBER) && (unit < u'0' || unit > u'9')))
        return;
    if (IsLeadSurrogate(unit))
        m_leadSurrogate = unit;
    else if (!IsTrailSurrogate(unit))
        ReplaceSelection({&unit, 1});
    else if (lead)
        ReplaceSelection(std::u16string{lead, unit});
}

void EditField::ReplaceSelection(std::u16string_view replacement) {
    const std::size_t start = SelectionStart();
    const std::u16string text = Text().replace(start, SelectionEnd() - start, replacement);
    if (!replacement.empty() && text.size() > kMaxLength)
        return;
    SetWindowTextW(Window(), text);
    MoveCaret(start + replacement.size());
}

void EditField::DeleteTowards(std::size_t position) {
    if (!HasSelection())
        m_anchor = position;
    ReplaceSelection({});
}

void EditField::Select(std::size_t anchor, std::size_t caret) {
    const auto outsideClusters = [&](std::size_t position) { return position == 0 ? 0 : After(position - 1); };
    m_anchor = outsideClusters(anchor);
    m_caret = outsideClusters(caret);
    Invalidate();
}

void EditField::ScrollToCaret(int width) {
    const int x = XOf(m_caret);
    m_scroll = std::min(std::max(m_scroll, x + kCaretWidth - width), x);
}

std::size_t EditField::Before(std::size_t position) const {
    const auto next = std::ranges::lower_bound(m_clusters, position, {}, &TextCluster::start);
    return next == m_clusters.begin() ? 0 : std::prev(next)->start;
}

std::size_t EditField::After(std::size_t position) const {
    const auto cluster = std::ranges::upper_bound(m_clusters, position, {}, &TextCluster::end);
    return cluster == m_clusters.end() ? Text().size() : cluster->end;
}

std::size_t EditField::PositionAt(int x) const {
    std::pair<int, std::size_t> nearest{std::numeric_limits<int>::max(), 0};
    for (const TextCluster& cluster : m_clusters) {
        nearest = std::min(
            {nearest, {std::abs(cluster.leading - x), cluster.start}, {std::abs(cluster.trailing - x), cluster.end}});
    }
    return nearest.second;
}

int EditField::XOf(std::size_t position) const {
    if (m_clusters.empty())
        return 0;
    const auto next = std::ranges::lower_bound(m_clusters, position, {}, &TextCluster::start);
    return next == m_clusters.begin() ? next->leading : std::prev(next)->trailing;
}
