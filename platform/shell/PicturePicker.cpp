#include "platform/shell/PicturePicker.h"

#include <cmath>

#include "platform/base/Files.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Look.h"
#include "platform/shell/ShellTexts.h"
#include "platform/shell/SoftKeyBar.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/Display.h"

namespace {

constexpr int kColumns = 3, kGap = 3;
constexpr int kPitch = (kScreenWidth - kGap) / kColumns, kSide = kPitch - kGap;
constexpr int kNameHeight = 22;
constexpr int kGridHeight = kWorkArea.Height() - kNameHeight;
constexpr int kTextMargin = 8;
constexpr int kFrameWidth = 3;
constexpr int kMinThumbLength = 16;
const LOGFONT kNameFont{-12};
const LOGFONT kUnreadableFont{-24};

constexpr UINT kProgressMessage = WM_USER;

constexpr int kTapSlack = 8;
constexpr UINT kGlideTimer = 1;
constexpr DWORD kGlideInterval = 16;
constexpr double kGlideFriction = 0.97, kSlowestGlide = 0.08, kFastestGlide = 8;

/// A pen that has rested for this long before it is lifted does not fling.
constexpr DWORD kRestTime = 80;

}  // namespace

std::optional<std::u16string> PicturePicker::Pick(HWND owner) {
    if (!Create(WS_EX_LEFT, 0, owner))
        return std::nullopt;
    SetWindowTextW(Window(), LoadShellText(ShellText::PickerTitle));
    SHDoneButton(Window(), SHDB_SHOWCANCEL);
    m_bar = SoftKeyBar::Open(Window(), {{{.command = IDOK, .text = LoadShellText(ShellText::Select), .enabled = false},
                                         {.command = IDCANCEL, .text = LoadShellText(ShellText::Cancel)}}});
    m_library.emplace(kSide, [window = Window()] { PostMessageW(window, kProgressMessage, 0, 0); });
    return Run() == IDOK ? std::optional(m_library->PathOf(m_selected)) : std::nullopt;
}

LRESULT PicturePicker::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kProgressMessage:
        OnProgress();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case WM_CHOOSECOMMAND:
        return SendMessageW(m_bar, message, wParam, lParam);
    case WM_TIMER:
        Glide();
        return 0;
    default:
        return ModalWindow::Handle(message, wParam, lParam);
    }
}

void PicturePicker::OnProgress() {
    if (!m_count) {
        m_count = m_library->Count();
        SendMessageW(m_bar, TB_ENABLEBUTTON, IDOK, m_count > 0);
    }
    Invalidate();
}

void PicturePicker::OnCommand(int command) {
    if (command == IDCANCEL || (command == IDOK && m_count > 0))
        End(command);
}

void PicturePicker::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kPaper);
    if (m_count.value_or(0) == 0) {
        SetTextColor(dc, theme::kMuted);
        DrawTextW(dc, LoadShellText(m_count ? ShellText::PickerEmpty : ShellText::PickerSearching),
                  client.Inset(kTextMargin, 0), DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
        return;
    }

    const int first = m_scroll / kPitch * kColumns;
    const int last = std::min(*m_count, ((m_scroll + kGridHeight) / kPitch + 1) * kColumns);
    m_library->SetInView(first, last);
    for (int index = first; index < last; ++index)
        PaintCell(dc, index);
    PaintScrollBar(dc);

    const RECT name{0, kGridHeight, client.right, client.bottom};
    FillSolidRect(dc, name, theme::kTint);
    look::DrawLabel(dc, PathFileName(m_library->PathOf(m_selected)), name.Inset(kTextMargin, 0), kNameFont, theme::kInk,
                    DT_CENTER);
}

void PicturePicker::PaintCell(HDC dc, int index) const {
    const RECT cell = CellOf(index);
    const auto thumbnail = m_library->ThumbnailOf(index);
    FillSolidRect(dc, cell, theme::kLine);
    if (thumbnail && *thumbnail)
        TransparentImage(dc, cell, thumbnail->get(), {0, 0, kSide, kSide}, CLR_NONE);
    else if (thumbnail)
        look::DrawLabel(dc, u"?", cell, kUnreadableFont, theme::kMuted, DT_CENTER);

    if (index == m_selected) {
        const ScopedSelection brush(dc, GetStockObject(NULL_BRUSH));
        for (const auto& [width, color] : {std::pair(kFrameWidth + 1, theme::kPaper), {kFrameWidth, theme::kAccent}}) {
            const UniquePen pen(CreatePen(PS_SOLID, width, color));
            const ScopedSelection selection(dc, pen.get());
            Rectangle(dc, cell);
        }
    }
}

void PicturePicker::PaintScrollBar(HDC dc) const {
    const std::int64_t content = ContentHeight();
    if (content <= kGridHeight)
        return;
    const int length = std::max(kMinThumbLength, int(kGridHeight * kGridHeight / content));
    const int top = int(std::int64_t{m_scroll} * (kGridHeight - length) / (content - kGridHeight));
    FillSolidRect(dc, RECT::At(kScreenWidth - kGap + 1, top, kGap - 1, length), theme::kMuted);
}

void PicturePicker::OnPenDown(POINT point) {
    // A press that stops a glide picks nothing.
    m_drag = {point, m_scroll, m_speed != 0, point.y, GetTickCount()};
    StopGliding();
}

void PicturePicker::OnPenMove(POINT point) {
    m_drag.scrolls |= std::max(std::abs(point.x - m_drag.start.x), std::abs(point.y - m_drag.start.y)) > kTapSlack;
    if (!m_drag.scrolls)
        return;
    ScrollTo(m_drag.startScroll + m_drag.start.y - point.y);
    if (const DWORD elapsed = GetTickCount() - m_drag.lastTime; elapsed >= kGlideInterval) {
        m_speed = std::clamp(double(m_drag.lastY - point.y) / elapsed, -kFastestGlide, kFastestGlide);
        m_drag.lastY = point.y;
        m_drag.lastTime += elapsed;
    }
}

void PicturePicker::OnPenUp(POINT point) {
    if (m_drag.scrolls && GetTickCount() - m_drag.lastTime < kRestTime) {
        SetTimer(Window(), kGlideTimer, kGlideInterval);
        return;
    }
    StopGliding();
    const int index = (point.y + m_scroll) / kPitch * kColumns + point.x / kPitch;
    if (!m_drag.scrolls && point.y < kGridHeight && index >= 0 && index < m_count && CellOf(index).Contains(point)) {
        m_selected = index;
        OnCommand(IDOK);
    }
}

void PicturePicker::OnKeyDown(UINT key) {
    const int step = (key == VK_RIGHT) - (key == VK_LEFT) + kColumns * ((key == VK_DOWN) - (key == VK_UP));
    if (step == 0 || m_count.value_or(0) == 0 || m_selected + step < 0)
        return;
    StopGliding();
    m_selected = std::min(m_selected + step, *m_count - 1);
    const RECT cell = CellOf(m_selected).Inset(0, -kGap);
    ScrollTo(m_scroll + std::min(cell.top, 0) + std::max(cell.bottom - kGridHeight, 0));
}

void PicturePicker::OnKeyStroke(UINT key) {
    if (key == VK_RETURN || key == VK_ESCAPE)
        OnCommand(key == VK_RETURN ? IDOK : IDCANCEL);
}

RECT PicturePicker::CellOf(int index) const {
    return RECT::At(kGap + index % kColumns * kPitch, kGap + index / kColumns * kPitch - m_scroll, kSide, kSide);
}

int PicturePicker::ContentHeight() const {
    return (m_count.value_or(0) + kColumns - 1) / kColumns * kPitch + kGap;
}

void PicturePicker::ScrollTo(int offset) {
    m_scroll = std::clamp(offset, 0, std::max(0, ContentHeight() - kGridHeight));
    Invalidate();
}

void PicturePicker::Glide() {
    const int wanted = m_scroll + int(std::lround(m_speed * kGlideInterval));
    ScrollTo(wanted);
    m_speed *= kGlideFriction;
    if (m_scroll != wanted || std::abs(m_speed) < kSlowestGlide)
        StopGliding();
}

void PicturePicker::StopGliding() {
    m_speed = 0;
    KillTimer(Window(), kGlideTimer);
}

bool GetOpenFileNameEx(OPENFILENAMEEX& options) {
    const auto path = std::make_shared<PicturePicker>()->Pick(options.hwndOwner);
    if (path)
        options.lpstrFile = *path;
    return path.has_value();
}
