#pragma once

#include <string>

#include "platform/graphics/Gdi.h"

class CBmpBase;
class CBmpListView;
class CBmpMsgBox;
class IAnimation;

enum class FocusDirection { Forward, Backward };

/// What a control can ask its host to animate.
enum class Transition : int {
    MsgBoxZoom = 102,
    MenuOpen = 103,
    MenuSnap = 104,
    MenuPage = 105,
    MenuClose = 106,
    ListFlick = 107,
};

enum class MsgBoxResult { TimedOut = 2, FirstButton = 1001, SecondButton = 1002, ThirdButton = 1003 };

/// The view or panel that a control lies in, as the control sees it.
class IBmpHost {
public:
    /// Repaints at once.
    virtual void InvalidateRect(CBmpBase& /*control*/, const RECT&) {}
    virtual bool StartTransition(CBmpBase& /*control*/, Transition, const RECT&) { return false; }
    virtual bool StopTransition() { return false; }
    virtual void OnAnimationEnd(IAnimation&) {}

    virtual bool IsFocused(const CBmpBase& /*control*/) { return false; }
    virtual void MoveFocus(CBmpBase& /*from*/, FocusDirection) {}
    virtual void SetFocus(CBmpBase& /*control*/) {}

    virtual void OnButtonClick(CBmpBase& /*button*/) {}

    virtual void DrawListItem(HDC, int /*row*/, const RECT& /*rowRect*/, bool /*selected*/) {}
    virtual void OnListItemClick(CBmpListView&, int /*row*/) {}

    virtual void OnMsgBoxResult(CBmpMsgBox&, int /*requestId*/, MsgBoxResult) {}

    /// The text of a menu row that has none in the resources.
    virtual std::u16string GetItemText(CBmpBase& /*menu*/, int /*command*/) { return {}; }
    virtual void OnMenuClosed(CBmpBase& /*menu*/) {}

    /// From a menu, after it has closed, with the command that was chosen.
    virtual void OnControlNotify(CBmpBase& /*control*/, int /*code*/) {}

protected:
    ~IBmpHost() = default;
};
