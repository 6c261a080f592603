#include "ui/core/AcView.h"

#include "ui/util/DebugLog.h"

namespace {

HMENU QuerySoftKeyMenu(HWND menuBar, SoftKey key) {
    TBBUTTONINFO button{.dwMask = TBIF_BYINDEX | TBIF_LPARAM};
    SendMessageW(menuBar, TB_GETBUTTONINFO, WPARAM(key), LPARAM(&button));
    return reinterpret_cast<HMENU>(button.lParam);
}

}  // namespace

void AcView::Draw(HDC dc, const RECT& paintRect) {
    GetControls().Draw(dc, paintRect);
}

bool AcView::DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) {
    return GetControls().DrawTransitionFrame(dc, dirty, transition, frame);
}

HBRUSH AcView::OnCtlColorEdit(HDC dc, HWND editWindow) {
    return GetControls().OnCtlColorEdit(dc, editWindow);
}

bool AcView::OnKeyDown(UINT key, LPARAM keyData) {
    return GetControls().OnKeyDown(key, keyData);
}

bool AcView::OnKeyUp(UINT key, LPARAM keyData) {
    return GetControls().OnKeyUp(key, keyData);
}

bool AcView::OnLButtonDown(POINT pen, CBmpBase*& pressed) {
    pressed = GetControls().OnLButtonDown(pen);
    return pressed;
}

bool AcView::OnMouseMove(POINT pen) {
    return GetControls().OnMouseMove(pen);
}

bool AcView::OnLButtonUp(POINT pen) {
    return GetControls().OnLButtonUp(pen);
}

bool AcView::OnFlick(const FlickInfo& flick) {
    return GetControls().OnFlick(flick);
}

bool AcView::OnTimer(UINT id) {
    return GetControls().OnTimer(id);
}

void AcView::OnCancel(HWND mainWindow) {
    ShowWindow(mainWindow, SW_MINIMIZE);
}

int AcView::SendRequest(ViewRequest request, WPARAM wParam, LPARAM lParam) {
    return m_owner ? m_owner->Notify(this, request, wParam, lParam) : 0;
}

bool AcView::InvalidateAll() {
    SendRequest(VIEW_REQUEST_INVALIDATE_ALL);
    return m_owner;
}

void AcView::InvalidateRect(CBmpBase&, const RECT& rect) {
    const RECT copy = rect;
    SendRequest(VIEW_REQUEST_INVALIDATE_RECT, 0, LPARAM(&copy));
}

bool AcView::StartTransition(CBmpBase&, Transition transition, const RECT& rect) {
    return SendRequest(VIEW_REQUEST_ANIMATE, WPARAM(transition), LPARAM(&rect));
}

bool AcView::StopTransition() {
    return SendRequest(VIEW_REQUEST_STOP_ANIMATE);
}

bool AcView::CreateMenuBar(HINSTANCE instance, HWND parent, UINT resource, SipButton sipButton) {
    SHMENUBARINFO info{
        .hwndParent = parent,
        .dwFlags = SHCMBF_HMENU | (sipButton == SipButton::Hidden ? SHCMBF_HIDESIPBUTTON : 0),
        .nToolBarId = resource,
        .hInstRes = instance,
    };
    if (!SHCreateMenuBar(info)) {
        LogFailure(resource);
        return false;
    }
    m_menuBar = info.hwndMB;
    m_softKeyMenus = {QuerySoftKeyMenu(m_menuBar, SoftKey::Left), QuerySoftKeyMenu(m_menuBar, SoftKey::Right)};
    DebugLog(u"Menu %08X  %08X %08X", m_menuBar, m_softKeyMenus[0], m_softKeyMenus[1]);
    return true;
}

bool AcView::SetSoftKeyText(UINT command, std::u16string_view text) {
    const TBBUTTONINFO button{.dwMask = TBIF_TEXT, .text = std::u16string(text)};
    return SendToSoftKey(command, TB_SETBUTTONINFO, LPARAM(&button));
}

bool AcView::EnableSoftKey(UINT command, bool enable) {
    return SendToSoftKey(command, TB_ENABLEBUTTON, enable);
}

bool AcView::SendToSoftKey(UINT command, UINT message, LPARAM lParam) {
    if (m_menuBar && SendMessageW(m_menuBar, message, command, lParam))
        return true;
    LogFailure(command);
    return false;
}
