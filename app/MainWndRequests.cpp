// The numbered requests that screens make of their owner.

#include "app/MainWnd.h"
#include "app/ResourceIds.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

// Value is deduced from the answer, not from the caller's variable, so the address must point to
// exactly that type: a SIZE for VIEW_REQUEST_GET_CLIENT_SIZE, for instance. A null address gives
// false, and nothing is written.
template <typename Value>
bool Answer(LPARAM target, const Value& value) {
    if (target)
        *reinterpret_cast<Value*>(target) = value;
    return target != 0;
}

}  // namespace

// Cases that return pass on their handler's bool as 1 or 0. Those that break, and any number
// without a case, answer 1.
int MainWnd::Notify(AcView* view, ViewRequest request, WPARAM wParam, LPARAM lParam) {
    switch (request) {
    case VIEW_REQUEST_GET_HWND:
        return Answer(lParam, GetHandle());
    case VIEW_REQUEST_GET_HINSTANCE:
        return Answer(lParam, GetInstance());
    case VIEW_REQUEST_GET_CLIENT_SIZE:
        return Answer(lParam, SIZE{GetClientWidth(), GetClientHeight()});
    case VIEW_REQUEST_SET_LEFT_SOFTKEY:
        return OnViewSetSoftKey(IDM_LEFT_SOFTKEY, UINT(wParam), reinterpret_cast<LPCWSTR>(lParam));
    case VIEW_REQUEST_SET_RIGHT_SOFTKEY:
        return OnViewSetSoftKey(IDM_RIGHT_SOFTKEY, UINT(wParam), reinterpret_cast<LPCWSTR>(lParam));
    case VIEW_REQUEST_CLOSE:
        return OnViewClose(view, wParam);
    case VIEW_REQUEST_ANIMATE:
        return OnViewAnimate(view, Transition(wParam), reinterpret_cast<const RECT*>(lParam));
    case VIEW_REQUEST_STOP_ANIMATE:
        DebugLog(u"MainWnd::OnViewStopAnimate");
        m_viewTransition.Reset();
        break;
    case VIEW_REQUEST_INVALIDATE_ALL:
        Invalidate();
        break;
    case VIEW_REQUEST_INVALIDATE_RECT:
        OnViewInvalidateRect(reinterpret_cast<const RECT*>(lParam));
        break;
    case VIEW_REQUEST_LIST:
        DebugLog(u"MainWnd::OnViewList");
        break;
    case VIEW_REQUEST_EDIT:
        // Pushed before the fade, because FadeToTopView draws whatever is on top at that moment.
        GetViewStack().Push(m_editView);
        FadeToTopView();
        break;
    case VIEW_REQUEST_DETAIL:
        GetViewStack().Push(m_detailView);
        FadeToTopView();
        break;
    }
    return 1;
}

// The text comes from a resource number or from a pointer, and the number wins when both are
// given. An empty string with number 0 clears the label and disables the key; number 0 with a null
// pointer is refused.
bool MainWnd::OnViewSetSoftKey(UINT command, UINT textId, LPCWSTR text) {
    if (!m_softKeyBar || (!textId && !text))
        return false;
    const TBBUTTONINFO key{
        .dwMask = TBIF_TEXT | TBIF_STATE,
        .enabled = textId || *text,
        .text = textId ? LoadText(textId) : text,
    };
    SendMessageW(m_softKeyBar, TB_SETBUTTONINFO, command, reinterpret_cast<LPARAM>(&key));
    return true;
}

bool MainWnd::OnViewClose(const AcView* view, WPARAM mode) {
    if (!view)
        return false;
    if (mode == VIEW_CLOSE_WINDOW)
        Destroy();
    else
        GoBack();
    return true;
}

bool MainWnd::OnViewAnimate(AcView* view, Transition transition, const RECT* rect) {
    DebugLog(u"MainWnd::OnViewAnimate");
    return m_viewTransition.Start(GetHandle(), view, transition, rect);
}

// With no rectangle, this only brings forward a paint that is already due. UpdateWindow sends
// WM_PAINT straight to the window procedure, so it gets through even while RunAnimationFrame is
// holding queued paints back.
void MainWnd::OnViewInvalidateRect(const RECT* rect) {
    if (rect)
        InvalidateRect(GetHandle(), rect);
    UpdateWindow(GetHandle());
}

void MainWnd::FadeToTopView() {
    PlayViewTransition(GetTopView());
    // The fade draws on the window and leaves the back buffer as it was. The paint that follows
    // brings the buffer up to date as well.
    Invalidate();
}
