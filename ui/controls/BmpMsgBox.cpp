#include "ui/controls/BmpMsgBox.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"
#include "ui/scrolling/Easing.h"
#include "ui/util/SystemHelpers.h"

void CBmpMsgBox::Reload(Skin skin) {
    SkinnedControl::Reload(std::move(skin));
    SetRect({});
}

void CBmpMsgBox::BuildControl(const BmpBuilder& builder) {
    AddSkinControl(builder, u"msgbox_bg_top");
    AddSkinControl(builder, u"msgbox_bg_bottom");
    m_title = AddSkinControl<CBmpLabel>(builder, u"msgbox_title");
    m_buttons = {AddSkinControl<CBmpButton>(builder, u"msgbox_firstbtn"),
                 AddSkinControl<CBmpButton>(builder, u"msgbox_secondbtn"),
                 AddSkinControl<CBmpButton>(builder, u"msgbox_thirdbtn")};
}

void CBmpMsgBox::Show(const Request& request) {
    m_requestId = request.id;
    CBmpPanel::Show(true);
    if (m_title)
        m_title->SetTextFromResource(request.title);
    for (std::size_t index = 0; index < kButtons; ++index) {
        if (!m_buttons[index])
            continue;
        m_buttons[index]->SetText(LoadText(request.buttons[index]));
        if (request.focus == int(index))
            SetFocus(*m_buttons[index]);
    }
    Invalidate();

    // The timer of an earlier request must not end this one.
    KillTimer(GetWindow(), TIMERID_MSGBOX_TIMEOUT);
    if (request.timeout != 0)
        SetTimer(GetWindow(), TIMERID_MSGBOX_TIMEOUT, request.timeout);
}

void CBmpMsgBox::Show(bool visible) {
    if (!visible)
        CBmpPanel::Show(false);
}

bool CBmpMsgBox::DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) {
    constexpr int kFrames = 8;
    if (transition != Transition::MsgBoxZoom)
        return false;
    if (frame == 0)
        TakeSnapshot(dc);
    if (!m_snapshot)
        return false;

    const RECT& box = GetSkin().rect;
    const POINT center = Centered({}, box);
    const RECT zoomed =
        RECT::At(center.x, center.y, 0, 0)
            .Inset(-EaseOutQuad(frame, 0, box.Width() / 2, kFrames), -EaseOutQuad(frame, 0, box.Height() / 2, kFrames));
    StretchBlt(dc, zoomed, BitmapDC(m_snapshot.get()), RECT::At(0, 0, box.Width(), box.Height()));
    dirty = Union(dirty, zoomed);
    if (frame >= kFrames)
        m_snapshot.reset();
    return frame < kFrames;
}

void CBmpMsgBox::LoadImages() {
    if (!m_topImage)
        m_topImage = LoadImage(GetSkin().topImage);
    if (!m_bottomImage)
        m_bottomImage = LoadImage(GetSkin().bottomImage);
}

void CBmpMsgBox::ReleaseResources(Release) {
    m_topImage.reset();
    m_bottomImage.reset();
    m_snapshot.reset();
}

bool CBmpMsgBox::OnKeyDown(UINT key, LPARAM keyData) {
    CBmpPanel::OnKeyDown(key, keyData);
    return true;
}

bool CBmpMsgBox::OnKeyUp(UINT key, LPARAM keyData) {
    if (!CBmpPanel::OnKeyUp(key, keyData) && key == VK_ESCAPE) {
        Show(false);
        Invalidate();
    }
    return true;
}

bool CBmpMsgBox::OnLButtonDown(POINT pen) {
    if (GetSkin().rect.Contains(pen))
        CBmpPanel::OnLButtonDown(pen);
    return true;
}

bool CBmpMsgBox::OnMouseMove(POINT pen) {
    CBmpPanel::OnMouseMove(pen);
    return true;
}

bool CBmpMsgBox::OnLButtonUp(POINT pen) {
    CBmpPanel::OnLButtonUp(pen);
    return true;
}

bool CBmpMsgBox::OnTimer(UINT id) {
    if (id != TIMERID_MSGBOX_TIMEOUT)
        return false;
    KillTimer(GetWindow(), id);
    if (IsVisible())
        Finish(MsgBoxResult::TimedOut);
    return true;
}

void CBmpMsgBox::OnButtonClick(CBmpBase& button) {
    const auto index = std::ranges::find(m_buttons, &button) - m_buttons.begin();
    if (HasHost())
        Finish(MsgBoxResult(int(MsgBoxResult::FirstButton) + index));
}

void CBmpMsgBox::Finish(MsgBoxResult result) {
    Show(false);
    Host().OnMsgBoxResult(*this, m_requestId, result);
    Invalidate();
}

/// The empty box over what the screen shows around its corners.
void CBmpMsgBox::TakeSnapshot(HDC dc) {
    LoadImages();
    if (!m_topImage || !m_bottomImage)
        return;
    const RECT& box = GetSkin().rect;
    m_snapshot = CreateDibSection(box.Width(), box.Height(), RowOrder::TopDown, 16);
    if (!m_snapshot)
        return;

    const BitmapDC snapshot(m_snapshot.get());
    const int bottomY = box.Height() - GetBitmapSize(m_bottomImage.get()).cy;
    BitBlt(snapshot, 0, 0, box.Width(), box.Height(), dc, box.left, box.top);
    FillSolidRect(snapshot, {0, GetBitmapSize(m_topImage.get()).cy, box.Width(), bottomY}, kWhite);
    DrawTransparentBitmap(snapshot, {0, 0}, m_topImage.get());
    DrawTransparentBitmap(snapshot, {0, bottomY}, m_bottomImage.get());
}
