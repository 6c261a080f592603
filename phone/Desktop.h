#pragma once

#include <functional>
#include <list>

#include "phone/Outside.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/Windows.h"

struct TopWindow {
    HWND handle{};
    Client client;
    wire::WindowInfo info;
    bool enabled = true;
    bool minimized = false;
    bool hidesTitleBar = false;
    DoneButton doneButton = SHDB_HIDE;
    enum View { OutOfView, Overlapped, InFullView } view = OutOfView;

    std::shared_ptr<wire::SharedPicture> picture;
    const wire::Frame* pixels = nullptr;  ///< the latest whole picture; null until it has drawn since it was shown

    bool IsVisible() const { return info.style & WS_VISIBLE; }
    bool IsBar() const { return info.exStyle & WS_EX_SOFTKEYBAR; }
    bool IsMenu() const { return info.exStyle & WS_EX_MENU; }
    bool IsDialog() const { return info.exStyle & WS_EX_DLGMODALFRAME; }
    bool CanBeActive() const { return !IsBar() && !IsMenu(); }
};

/// The top-level windows, their order and the foreground. An owned window always lies in front of its owner.
class Desktop {
public:
    using Filter = std::function<bool(const TopWindow&)>;

    explicit Desktop(Outside& outside) : m_outside(outside) {}

    HWND NewHandle();

    /// Hidden at first. Null when its owner does not exist, or there are too many.
    TopWindow* Add(const Client& client, wire::WindowInfo info, std::shared_ptr<wire::SharedPicture> picture);
    void Remove(const Filter& which);

    TopWindow* Find(HWND handle);
    TopWindow* Frontmost(const Filter& which);
    std::vector<HWND> Handles() const;

    void Show(TopWindow& window, ShowCommand command);
    void SendToBack(TopWindow& window);
    void Move(TopWindow& window, const RECT& place);

    /// With its frontmost dialog as the foreground when that is asked for, or when it is disabled itself.
    enum Preference { TheWindow, ItsDialog };
    bool BringToFront(TopWindow& window, Preference preference);

    TopWindow* Foreground() { return Find(m_foreground); }

    /// The window whose title and button the title bar shows.
    TopWindow* TitleOwner();
    bool IsTitleBarShown();
    TopWindow* DisplayedBar();
    TopWindow* OpenMenu();

    /// What is on the screen, from the back to the front: windows, the soft-key bar, menus.
    std::vector<TopWindow*> Layers();

    /// The part of the screen that a layer covers.
    RECT AreaOf(const TopWindow& window);
    TopWindow* LayerAt(POINT point);

    /// Queues a message among the user's input.
    void SendInput(const TopWindow& window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

private:
    enum End { ToFront, ToBack };

    TopWindow& RootOf(TopWindow& window);
    bool BelongsTo(const TopWindow& window, HWND owner);
    bool IsShown(TopWindow& window);
    TopWindow* FrontmostInFamily(HWND owner);
    void Raise(TopWindow& window);
    void MoveFamily(HWND head, End end);
    void PassForegroundOn(HWND owner);
    void Activate(const TopWindow* window);
    void ExposeUncovered();

    Outside& m_outside;
    std::list<TopWindow> m_windows;  ///< from the front to the back
    HWND m_foreground{};
    DWORD m_lastHandle = 0x10000;
};
