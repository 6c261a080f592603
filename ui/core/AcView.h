#pragma once

#include <array>
#include <string_view>

#include "platform/shell/MenuBar.h"
#include "platform/shell/Shell.h"
#include "ui/controls/ControlContainer.h"
#include "ui/core/IViewOwner.h"

enum class SipButton { Hidden, Shown };
enum class SoftKey { Left, Right };

/// A page of the window: the host of its controls, with a soft-key bar of its own. An operation that answers bool tells
/// whether it dealt with the event; unless it is overridden it hands the event to the controls.
///
/// The host's InvalidateRect and SetFocus hide the system's calls of those names, which a view reaches with "::".
class AcView : public ControlContainer {
public:
    virtual ~AcView() = default;

    /// For the log.
    virtual std::u16string_view GetName() const = 0;

    /// Makes the soft-key bar and takes the controls from the builder.
    virtual bool BuildControl(BmpBuilder& builder) = 0;

    void SetOwner(IViewOwner* owner) { m_owner = owner; }
    bool IsOnStack() const { return m_onStack; }
    bool IsActive() const { return m_active; }

    // The view stack's notices. A push gives OnPushToViewStack, OnActivate and OnViewShow; a pop gives OnViewHide,
    // OnDeactivate and OnPopFromViewStack. A view is shown while it is on top and its window is active.

    /// False refuses the push.
    virtual bool OnPushToViewStack(AcView* /*previousTop*/) { return true; }
    virtual void OnPopFromViewStack(AcView* /*newTop*/) {}
    virtual void OnActivate(AcView* /*previous*/) {}
    virtual void OnDeactivate(AcView* /*next*/) {}
    virtual void OnViewShow() {}
    virtual void OnViewHide() {}
    virtual void OnWndActivate() {}
    virtual void OnWndDeactivate() {}

    // Drawing

    virtual void Draw(HDC dc, const RECT& paintRect);

    /// True asks for another frame, for which `dirty` is repainted.
    virtual bool DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame);
    virtual void OnTransitionEnd(Transition) {}
    virtual void OnBeforeSkinReload() {}

    /// The window has become inactive.
    virtual void ReleaseCache() {}
    virtual HBRUSH OnCtlColorEdit(HDC dc, HWND editWindow);

    // Input

    virtual bool OnKeyDown(UINT key, LPARAM keyData);
    virtual bool OnKeyUp(UINT key, LPARAM keyData);

    /// `pressed` receives the control that took the press, or null.
    virtual bool OnLButtonDown(POINT pen, CBmpBase*& pressed);
    virtual bool OnMouseMove(POINT pen);
    virtual bool OnLButtonUp(POINT pen);
    virtual bool OnFlick(const FlickInfo& flick);
    virtual bool OnTimer(UINT id);

    // What else the window passes on

    virtual void OnLeftSoftKey() {}
    virtual void OnRightSoftKey() {}
    virtual void OnCommand(UINT /*id*/) {}
    virtual void OnSip(const RECT& /*windowRect*/, const SIPINFO&) {}
    virtual bool OnHelp() { return false; }
    virtual void OnViewMessage(int /*code*/) {}
    virtual void OnPickOnGMapsNotify(double /*latitude*/, double /*longitude*/) {}
    virtual void OnGPSFix(double /*latitude*/, double /*longitude*/) {}
    virtual void OnGPSTimeout() {}

    /// The title bar's button. It minimises the window.
    virtual void OnCancel(HWND mainWindow);

    // Requests to the owner

    /// The owner's answer; 0 without one.
    int SendRequest(ViewRequest request, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual bool InvalidateAll();
    void InvalidateRect(CBmpBase& control, const RECT& rect) override;
    bool StartTransition(CBmpBase& control, Transition transition, const RECT& rect) override;
    bool StopTransition() override;

    // The soft-key bar

    bool CreateMenuBar(HINSTANCE instance, HWND parent, UINT resource, SipButton sipButton = SipButton::Hidden);
    HWND GetMenuBar() const { return m_menuBar; }

    /// Null for a key that opens no menu.
    HMENU GetSoftKeyMenu(SoftKey key) const { return m_softKeyMenus[std::size_t(key)]; }
    bool SetSoftKeyText(UINT command, std::u16string_view text);
    bool EnableSoftKey(UINT command, bool enable);

private:
    friend class ViewStack;

    bool SendToSoftKey(UINT command, UINT message, LPARAM lParam);

    bool m_onStack = false;
    bool m_active = false;
    IViewOwner* m_owner = nullptr;
    HWND m_menuBar{};
    std::array<HMENU, 2> m_softKeyMenus{};
};
