#pragma once

#include "platform/windows/Messages.h"

class AcView;

enum ViewRequest : int {
    VIEW_REQUEST_CLOSE = 0,  ///< wParam: a ViewCloseMode
    VIEW_REQUEST_INVALIDATE_ALL = 2,
    VIEW_REQUEST_INVALIDATE_RECT = 4,  ///< lParam: const RECT*, or 0; paints at once
    VIEW_REQUEST_ANIMATE = 5,          ///< wParam: a Transition; lParam: const RECT*, or 0 for the whole window
    VIEW_REQUEST_STOP_ANIMATE = 6,
    VIEW_REQUEST_GET_HWND = 13,           ///< lParam: HWND*
    VIEW_REQUEST_GET_HINSTANCE = 14,      ///< lParam: HINSTANCE*
    VIEW_REQUEST_GET_CLIENT_SIZE = 17,    ///< lParam: SIZE*
    VIEW_REQUEST_SET_LEFT_SOFTKEY = 20,   ///< wParam: a text's number, or 0 and in lParam an LPCWSTR
    VIEW_REQUEST_SET_RIGHT_SOFTKEY = 21,  ///< the same
    VIEW_REQUEST_LIST = 22,
    VIEW_REQUEST_EDIT = 23,    ///< pushes the editor, which the caller has set up
    VIEW_REQUEST_DETAIL = 24,  ///< pushes the detail screen, which the caller has set up
};

enum ViewCloseMode : WPARAM { VIEW_CLOSE_BACK = 2, VIEW_CLOSE_WINDOW = 8 };

/// The window as its views see it. What lParam points to lives only for the call.
class IViewOwner {
public:
    virtual int Notify(AcView* view, ViewRequest request, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IViewOwner() = default;
};
