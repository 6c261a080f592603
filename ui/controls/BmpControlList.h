#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "ui/controls/BmpBase.h"

enum class Repaint { No, Yes };

/// Controls in the order in which they are drawn, of which one may have the focus.
class CBmpControlList {
public:
    /// Null is ignored. The first control that is focusable and enabled takes the focus.
    void Add(CBmpBase* control);

    /// Adds a control that lives until DestroyAll.
    void Adopt(std::unique_ptr<CBmpBase> control);
    void DestroyAll();

    int GetCount() const { return int(m_controls.size()); }
    CBmpBase* FindByName(std::u16string_view name) const;

    /// The focus first moves on from a control that has been disabled.
    CBmpBase* GetFocus();
    bool SetFocus(CBmpBase* control);

    /// To the next control that is focusable, enabled and visible, going round at the ends.
    bool MoveFocus(FocusDirection direction, Repaint repaint);

    void ShowAll();
    void HideAll();
    void SetHost(IBmpHost* host);
    void RefreshAll();

    void Draw(HDC dc, const RECT& paintRect) const;
    bool DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) const;
    HBRUSH OnCtlColorEdit(HDC dc, HWND editWindow) const;

    // Each asks the visible controls, the topmost first, and answers the one that took the event. Keys pass over
    // disabled controls.

    CBmpBase* OnKeyDown(UINT key, LPARAM keyData) const;
    CBmpBase* OnKeyUp(UINT key, LPARAM keyData) const;
    CBmpBase* OnLButtonDown(POINT pen) const;
    CBmpBase* OnMouseMove(POINT pen) const;
    CBmpBase* OnLButtonUp(POINT pen) const;
    CBmpBase* OnFlick(const FlickInfo& flick) const;
    CBmpBase* OnTimer(UINT id) const;
    CBmpBase* HitTest(POINT point) const;

private:
    CBmpBase* Dispatch(const auto& takesIt) const;

    std::vector<CBmpBase*> m_controls;
    std::vector<std::unique_ptr<CBmpBase>> m_adopted;
    CBmpBase* m_focus = nullptr;
};
