#include "ui/controls/BmpEditBox.h"

#include <cstdlib>

#include "platform/graphics/Fonts.h"
#include "platform/shell/Shell.h"
#include "ui/controls/SkinnedText.h"
#include "ui/controls/Win32EditBox.h"
#include "ui/drawing/Drawing.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr UINT kWrapped = DT_NOPREFIX | DT_WORDBREAK;
constexpr UINT kOneLine = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;

CBmpEditBox* activeBox = nullptr;

void SetSip(HWND window, SipState state) {
    if (!SHSipPreference(window, state))
        LogFailure();
}

/// For input panels that have a layout for phone numbers.
void AskSipForDialPad() {
    constexpr UINT kSwitchLayout = 0x6A68;
    if (const HWND panel = FindWindowW(u"SipWndClass", nullptr))
        PostMessageW(GetWindow(panel, GW_CHILD), kSwitchLayout, 1, 0);
}

}  // namespace

CBmpEditBox::~CBmpEditBox() {
    GiveUpEditWindow();
}

bool CBmpEditBox::Create(HWND window, std::u16string_view name, Skin skin) {
    if (skin.inputType < InputType::Text || skin.inputType > InputType::PhoneNumber) {
        LogFailure(skin.inputType);
        return false;
    }
    m_editWindow = Win32EditBox::Share(window, skin.inputType);
    if (!m_editWindow) {
        LogFailure();
        return false;
    }
    return SkinnedControl::Create(window, name, std::move(skin));
}

CBmpEditBox* CBmpEditBox::GetActive() {
    return activeBox;
}

void CBmpEditBox::Activate(CBmpEditBox* box) {
    if (box == activeBox || (box && (!box->IsVisible() || !box->m_editWindow)))
        return;
    if (activeBox)
        std::exchange(activeBox, nullptr)->Leave(box);
    activeBox = box;
    if (box)
        box->Enter();
}

void CBmpEditBox::SetText(std::u16string_view text) {
    m_text = text;
    if (IsActive())
        m_editWindow->SetText(m_text);
    GrowToText();
}

HBRUSH CBmpEditBox::GetCtlColorBrush(HDC dc, HWND editWindow) {
    if (!IsActive() || m_editWindow->GetHandle() != editWindow)
        return nullptr;
    const COLORREF background = GetSkin().background == CLR_NONE ? kWhite : GetSkin().background;
    if (!m_background)
        m_background.reset(CreateSolidBrush(background));
    SetTextColor(dc, GetSkin().color);
    SetBkColor(dc, background);
    return m_background.get();
}

void CBmpEditBox::SetX(int x) {
    SkinnedControl::SetX(x);
    PlaceEditWindow();
}

void CBmpEditBox::SetY(int y) {
    SkinnedControl::SetY(y);
    PlaceEditWindow();
}

void CBmpEditBox::SetWidth(int width) {
    SkinnedControl::SetWidth(width);
    PlaceEditWindow();
}

void CBmpEditBox::SetHeight(int height) {
    SkinnedControl::SetHeight(height);
    PlaceEditWindow();
}

void CBmpEditBox::Draw(HDC dc, const RECT& paintRect) {
    // The edit window is one line high: the former text would show around it.
    if (Meets(paintRect))
        DrawSkinnedText(dc, GetSkin(), IsActive() ? std::u16string_view() : m_text, GetRect(),
                        DT_END_ELLIPSIS | (m_multiLine ? kWrapped : kOneLine));
}

void CBmpEditBox::Paint(HDC dc) {
    if (IsVisible())
        Draw(dc, GetRect());
}

void CBmpEditBox::ReleaseResources(Release release) {
    SkinnedControl::ReleaseResources(release);
    m_background.reset();
    if (release == Release::Everything)
        GiveUpEditWindow();
}

bool CBmpEditBox::OnLButtonDown(POINT pen) {
    if (!HitTest(pen))
        return false;
    m_press = pen;

    // Until some box is being edited, a press may be the start of a scroll.
    if (!activeBox)
        return false;
    Activate(this);
    return true;
}

bool CBmpEditBox::OnLButtonUp(POINT pen) {
    constexpr int kTapRange = 10;
    const std::optional press = std::exchange(m_press, std::nullopt);
    if (!press || !HitTest(pen))
        return false;
    if (std::abs(pen.x - press->x) < kTapRange && std::abs(pen.y - press->y) < kTapRange)
        Activate(this);
    return true;
}

void CBmpEditBox::Enter() {
    m_editWindow->SetOwner(this);
    PlaceEditWindow();
    m_editWindow->SetFont(FontOrDefault(GetSkin().font));
    m_editWindow->SetText(m_text);
    m_editWindow->Show(true);
    m_editWindow->SetFocus();
    Invalidate();

    SetSip(GetWindow(), SIP_UP);
    if (GetSkin().inputType == InputType::PhoneNumber)
        AskSipForDialPad();
    if (GetSkin().selectOnFocus)
        m_editWindow->SelectAll();
}

void CBmpEditBox::Leave(const CBmpEditBox* next) {
    std::u16string typed = m_editWindow->GetText();
    m_text = m_listener ? m_listener->FilterText(*this, std::move(typed)) : std::move(typed);
    m_editWindow->SetOwner(nullptr);

    const bool keepsWindow = next && next->m_editWindow == m_editWindow;
    if (!keepsWindow)
        m_editWindow->Show(false);
    GrowToText();
    Invalidate();
    if (!keepsWindow)
        SetSip(GetWindow(), SIP_DOWN);
}

/// Over the band in the middle of the box that one line of text takes.
void CBmpEditBox::PlaceEditWindow() {
    if (!IsActive())
        return;
    const int lineHeight = MeasureSkinnedText(GetSkin(), u"ABCyjpg", GetWidth(), kOneLine);
    m_editWindow->Move(GetRect().Inset(0, (GetHeight() - lineHeight) / 2));
}

void CBmpEditBox::GrowToText() {
    constexpr int kMinHeight = 15;
    if (!m_multiLine || !m_autoGrow)
        return;
    const int textHeight = m_text.empty() ? 0 : MeasureSkinnedText(GetSkin(), m_text, GetWidth(), kWrapped);
    SetHeight(std::max(textHeight, kMinHeight));
    NotifySizeChanged();
    InvalidateRect(GetWindow(), nullptr);
}

void CBmpEditBox::GiveUpEditWindow() {
    if (IsActive()) {
        activeBox = nullptr;
        m_editWindow->SetOwner(nullptr);
    }
    m_editWindow.reset();
}
