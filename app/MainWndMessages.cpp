// The window's messages, most of which go on to the screen on top.

#include "app/ConfigManager.h"
#include "app/MainWnd.h"
#include "app/ResourceIds.h"
#include "app/WindowMessages.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

// Finds the handler for a message in a table and leaves messages without a row to DefWindowProcW.
// Input, commands and timers go on to the screen on top, which each handler looks up anew because
// it can change between messages and may be absent. Rows with Ignore answer 0 and so keep the
// default handling from running. Closing passes through OnClose and DestroyWindow to OnDestroy,
// which releases what the screens share and ends the message loop.
LRESULT MainWnd::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static constexpr struct {
        UINT message;
        LRESULT (MainWnd::*handler)(WPARAM, LPARAM);
    } kHandlers[] = {
        {WM_CREATE, &MainWnd::OnCreate},
        {WM_COMMAND, &MainWnd::OnCommand},
        {WM_ACTIVATE, &MainWnd::OnActive},
        {WM_PAINT, &MainWnd::OnPaint},
        {WM_KEYUP, &MainWnd::OnKeyUp},
        {WM_KEYDOWN, &MainWnd::OnKeyDown},
        {WM_LBUTTONUP, &MainWnd::OnMouseUp},
        {WM_LBUTTONDOWN, &MainWnd::OnMouseDown},
        {WM_MOUSEMOVE, &MainWnd::OnMouseMove},
        {WM_SIZE, &MainWnd::Ignore},
        {WM_CLOSE, &MainWnd::OnClose},
        {WM_DESTROY, &MainWnd::OnDestroy},
        {WM_ERASEBKGND, &MainWnd::Ignore},
        {WM_TIMER, &MainWnd::OnTimer},
        {WM_ROTATION_CHANGED, &MainWnd::Ignore},
        {WM_COPYDATA, &MainWnd::OnCopyData},
        {WM_APPLY_CMDLINE, &MainWnd::OnCmdLine},
        {WM_SETTINGCHANGE, &MainWnd::OnSettingChange},
        {WM_GPS_UPDATE, &MainWnd::OnGPSFix},
        {WM_VIEW_MESSAGE, &MainWnd::OnViewMessageNotify},
        {WM_CTLCOLOREDIT, &MainWnd::OnCtlColorEdit},
        {WM_QUERY_BUSY, &MainWnd::OnQueryBusy},
        {WM_GMAP_PICKED, &MainWnd::OnGMapPicked},
        {WM_HELP, &MainWnd::OnHelp},
    };
    for (const auto& row : kHandlers) {
        if (row.message == message)
            return (this->*row.handler)(wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWnd::OnCreate(WPARAM, LPARAM) {
    // Held until OnDestroy, because the notification lasts only as long as its handle.
    m_rotationNotification = RegistryNotifyWindow(HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation", u"Angle", GetHandle(),
                                                  WM_ROTATION_CHANGED, 1);
    return 0;
}

LRESULT MainWnd::OnClose(WPARAM, LPARAM) {
    DestroyWindow(GetHandle());
    return 0;
}

LRESULT MainWnd::OnDestroy(WPARAM, LPARAM) {
    DebugLog(u"MainWnd::OnDestroy");
    m_rotationNotification.reset();
    // Closed before TakeMapAnswer deletes the value, so the deletion sends no message to the dying
    // window. The answer itself is dropped; the call is there to clear the registry.
    CloseGMapNotification();
    TakeMapAnswer();
    // The window still exists during WM_DESTROY, so the timers and screens can be released against
    // a valid handle.
    FreeAll();
    PostQuitMessage(0);
    return 0;
}

LRESULT MainWnd::OnActive(WPARAM state, LPARAM) {
    // The high word tells whether the window is minimized and would spoil the comparison.
    if (LOWORD(state) == WA_INACTIVE) {
        DebugTrace(u"MainWnd::OnActive(WA_INACTIVE)");
        OnDeactivate();
        m_skinBuilder.RefreshControls();
        if (AcView* view = GetTopView())
            view->ReleaseCache();
        return 0;
    }

    DebugTrace(u"MainWnd::OnActive(WA_ACTIVE)");
    // Without enough memory the window closes instead of becoming active. WM_CLOSE is posted, not
    // sent, so the activation is over before the window is destroyed, and OnActivate is skipped.
    if (!FreeProgramMemory(ConfigManager::Instance().GetValue(ConfigManager::REQUIRE_ACTIVATE_MEMORY))) {
        DebugTrace(u"PostMessage WM_CLOSE");
        PostMessageW(GetHandle(), WM_CLOSE, 0, 0);
        return 1;
    }
    OnActivate();
    if (const HWND map = FindWindowW(u"GoogleMapsMobile", nullptr))
        ShowWindow(map, SW_MINIMIZE);
    return 0;
}

// The low word is the command and the high word the notification code, which is only logged. The
// soft keys and IDCANCEL have methods of their own on the screen; other commands reach it by
// number.
LRESULT MainWnd::OnCommand(WPARAM command, LPARAM) {
    const UINT id = LOWORD(command);
    DebugLog(u"OnCommand %u %u", HIWORD(command), id);
    AcView* view = GetTopView();
    if (!view)
        return 0;
    switch (id) {
    case IDCANCEL:
        view->OnCancel(GetHandle());
        break;
    case IDM_LEFT_SOFTKEY:
        view->OnLeftSoftKey();
        break;
    case IDM_RIGHT_SOFTKEY:
        view->OnRightSoftKey();
        break;
    default:
        view->OnCommand(id);
    }
    return 0;
}

LRESULT MainWnd::OnKeyDown(WPARAM key, LPARAM keyData) {
    if (AcView* view = GetTopView())
        view->OnKeyDown(UINT(key), keyData);
    return 0;
}

LRESULT MainWnd::OnKeyUp(WPARAM key, LPARAM keyData) {
    if (AcView* view = GetTopView())
        view->OnKeyUp(UINT(key), keyData);
    return 0;
}

LRESULT MainWnd::OnMouseDown(WPARAM, LPARAM position) {
    const POINT pen = PenPosition(position);
    DebugLog(u"Mouse Down %d  %d %d", IsActive(), pen.x, pen.y);
    // A press that arrives while the window is inactive starts neither a click nor a flick.
    if (!IsActive()) {
        DebugLog(u"Mouse event when deactive ?");
        return 0;
    }
    CBmpBase* pressed = nullptr;
    if (AcView* view = GetTopView())
        view->OnLButtonDown(pen, pressed);
    m_flickTracker.Begin(pen);
    // With the capture, moves and the release still arrive when the pen leaves the window, so a
    // drag can be followed to its end.
    SetCapture(GetHandle());
    return 0;
}

LRESULT MainWnd::OnMouseMove(WPARAM, LPARAM position) {
    const POINT pen = PenPosition(position);
    if (AcView* view = GetTopView())
        view->OnMouseMove(pen);
    m_flickTracker.Move(pen);
    return 0;
}

LRESULT MainWnd::OnMouseUp(WPARAM, LPARAM position) {
    const POINT pen = PenPosition(position);
    DebugLog(u"Mouse Up %d  %d %d", IsActive(), pen.x, pen.y);
    // First, because a click may open a dialog or the camera.
    ReleaseCapture();
    if (AcView* view = GetTopView())
        view->OnLButtonUp(pen);
    // The screen is looked up again because the click may have opened or closed one. A flick goes
    // to whichever is on top now, and a pen that did not move in any direction counts as a click
    // alone.
    if (AcView* view = GetTopView(); view && m_flickTracker.GetDirection() != DragDirection::None)
        view->OnFlick(m_flickTracker.GetInfo());
    return 0;
}

LRESULT MainWnd::OnTimer(WPARAM id, LPARAM) {
    // Makes each timer fire once. It is killed before the handler runs, so a screen that wants
    // another tick can set the same id again from OnTimer.
    KillTimer(GetHandle(), UINT(id));
    if (id == TIMERID_GPS_TIMEOUT)
        OnGPSTimeout();
    else if (AcView* view = GetTopView())
        view->OnTimer(UINT(id));
    return 0;
}

LRESULT MainWnd::OnSettingChange(WPARAM setting, LPARAM) {
    DebugLog(u"OnSettingChange %u", setting);
    // Only a change of the input panel concerns the screens, which may have to make room for it.
    // They get the window's rectangle along with the panel's state.
    if (setting == SPI_SETSIPINFO) {
        DebugLog(u"SPI_SETSIPINFO");
        if (AcView* view = GetTopView())
            view->OnSip(GetWindowRect(GetHandle()), SipGetInfo());
    }
    return 1;
}

LRESULT MainWnd::OnCtlColorEdit(WPARAM dc, LPARAM editWindow) {
    AcView* view = GetTopView();
    // The result is the brush for the edit control's background.
    return view ? reinterpret_cast<LRESULT>(view->OnCtlColorEdit(reinterpret_cast<HDC>(dc), HWND(editWindow))) : 0;
}

LRESULT MainWnd::OnViewMessageNotify(WPARAM screen, LPARAM code) {
    // Any program can post this, so the address is only ever compared.
    for (AcView* view : Screens()) {
        // The screen need not be on top: one that has been covered still gets its message. An
        // address that matches none is dropped.
        if (reinterpret_cast<WPARAM>(view) == screen)
            view->OnViewMessage(int(code));
    }
    return 1;
}

// Answers WM_QUERY_BUSY. A new record counts from before the camera opens until its flag is
// cleared.
bool MainWnd::IsBusy() const {
    return m_postcardView.IsCreatingRecord() || m_categoryView.IsTransferring();
}
