#include "camera/OnScreenDisplay.h"

#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/CamFramework.h"
#include "platform/camera/CameraDriver.h"
#include "platform/graphics/Fonts.h"
#include "platform/windows/Display.h"
#include "platform/windows/Windows.h"

using namespace CamGFunc;

namespace {

constexpr int kDepth = 16;
constexpr COLORREF kKeyColor = FromRgb565(kOverlayKey);
constexpr RECT kHintArea{55, 260, 240, 280};
constexpr LONG kHintHeight = 14;
constexpr COLORREF kHintColor = RGB(255, 255, 255);

void FillWithKey(HDC dc, const RECT& area) {
    FillSolidRect(dc, area, kKeyColor);
}

RECT InWindow(HWND window, const RECT& onScreen) {
    const RECT place = GetWindowRect(window);
    return onScreen.Moved(-place.left, -place.top);
}

}  // namespace

bool OnScreenDisplay::CreateBackBuffer() {
    if (!CreateFrameDib({kScreenWidth, kScreenHeight}, m_back, kDepth, DibContents::Clear))
        return false;
    m_dc.reset(CreateCompatibleDC(nullptr));
    SelectObject(m_dc.get(), m_back.bitmap.get());
    return true;
}

bool OnScreenDisplay::CreateReviewBitmap() {
    return CreateFrameDib({kViewfinder.Width(), 2 * kViewfinder.Height()}, m_review, kDepth, DibContents::Clear);
}

void OnScreenDisplay::UpdateOSD(HWND window) {
    m_held = false;
    const RECT area = Union(m_pending, InWindow(window, kWorkArea));
    InvalidateRect(window, &area);
    UpdateWindow(window);
}

bool OnScreenDisplay::AcceptsPaint(const RECT& area) {
    m_pending = m_held ? Union(m_pending, area) : RECT{};
    return !m_held && !area.IsEmpty();
}

void OnScreenDisplay::Draw(HDC background, const GpsIcon& icon) {
    if (!m_dc)
        return;
    DrawBackground(background);
    DrawHint();
    icon.Draw(m_dc.get());
}

void OnScreenDisplay::DrawBackground(HDC picture) {
    if (picture) {
        StretchBlt(m_dc.get(), kWorkArea, picture, {0, 0, kWorkArea.Width(), kWorkArea.Height()});
        return;
    }
    CamLog(u"Fail fnGetVestiCamBKDC draw BK without BK image");
    FillRect(m_dc.get(), kWorkArea, GetStockObject(BLACK_BRUSH));
    FillWithKey(m_dc.get(), kViewfinder);
}

void OnScreenDisplay::DrawHint() {
    const std::u16string hint = LoadCamString(IDS_HINT);
    if (hint.empty()) {
        CamLog(u"Fail Load text");
        return;
    }
    const UniqueFont font(
        CreateFontIndirectW({.lfHeight = kHintHeight, .lfWeight = FW_SEMIBOLD, .lfFaceName = u"Tahoma"}));
    const ScopedSelection selection(m_dc.get(), font.get());
    SetBkMode(m_dc.get(), TRANSPARENT);
    SetTextColor(m_dc.get(), kHintColor);
    DrawTextW(m_dc.get(), hint, kHintArea, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void OnScreenDisplay::FillViewfinderWithReview() {
    const LONG width = kViewfinder.Width(), height = kViewfinder.Height();
    const UniqueDC review(CreateCompatibleDC(m_dc.get()));
    const ScopedSelection selection(review.get(), m_review.bitmap.get());
    BitBlt(review.get(), 0, height, width, height, review.get(), 0, 0);
    TransparentImage(review.get(), RECT::At(0, height, width, height), m_dc.get(), kViewfinder, kKeyColor);
    BitBlt(m_dc.get(), kViewfinder.left, kViewfinder.top, width, height, review.get(), 0, height);
}

void OnScreenDisplay::Present(HWND window, HDC dc) const {
    const RECT to = InWindow(window, kWorkArea);
    BitBlt(dc, to.left, to.top, to.Width(), to.Height(), m_dc.get(), kWorkArea.left, kWorkArea.top);
}

void OnScreenDisplay::UncoverViewfinder(HWND window) {
    FillWithKey(WindowDC(window), InWindow(window, kViewfinder));
}
