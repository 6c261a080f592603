#pragma once

#include <string>
#include <string_view>

#include "platform/windows/Windows.h"
#include "ui/controls/IBmpHost.h"
#include "ui/scrolling/DragTracker.h"

class LayoutItem;

// The controls' timers. They are set on the window, whose views use other numbers.
inline constexpr UINT TIMERID_LIST_PRESS = 2;
inline constexpr UINT TIMERID_MSGBOX_TIMEOUT = 4;
inline constexpr UINT TIMERID_MENU_PRESS = 5;

enum class Release {
    Everything,  ///< before the control is destroyed
    Caches,      ///< only what the next drawing rebuilds
};

/// A control that the program draws itself. It starts hidden and enabled. Showing, enabling and moving it repaint
/// nothing: the caller invalidates. An input operation answers whether it dealt with the event.
class CBmpBase {
public:
    CBmpBase() = default;
    CBmpBase(const CBmpBase&) = delete;
    virtual ~CBmpBase() = default;

    const std::u16string& GetName() const { return m_name; }
    virtual std::u16string_view GetClassName() const { return u"CBmpBase"; }
    HWND GetWindow() const { return m_window; }
    void SetHost(IBmpHost* host) { m_host = host; }

    virtual void Show(bool visible);
    bool IsVisible() const { return m_visible; }
    void Enable(bool enable) { m_enabled = enable; }
    bool IsEnabled() const { return m_enabled; }
    void SetFocusable(bool focusable) { m_focusable = focusable; }
    bool IsFocusable() const { return m_focusable; }
    bool IsPressed() const { return m_pressed; }

    // Its place in the window

    const RECT& GetRect() const { return m_rect; }
    int GetX() const { return m_rect.left; }
    int GetY() const { return m_rect.top; }
    int GetWidth() const { return m_rect.Width(); }
    int GetHeight() const { return m_rect.Height(); }
    virtual void SetX(int x) { m_rect = m_rect.Moved(x - m_rect.left, 0); }
    virtual void SetY(int y) { m_rect = m_rect.Moved(0, y - m_rect.top); }
    virtual void SetWidth(int width) { m_rect.right = m_rect.left + width; }
    virtual void SetHeight(int height) { m_rect.bottom = m_rect.top + height; }

    /// Only pictures, lines and boxes move.
    virtual bool MoveBy(int /*dx*/, int /*dy*/) { return false; }
    virtual bool HitTest(POINT point) const { return m_rect.Contains(point); }

    void SetSizeListener(LayoutItem* listener) { m_sizeListener = listener; }

    /// Tells the layout the present height.
    void NotifySizeChanged();

    // Drawing

    /// Asks for a repaint of its rectangle, if it is visible.
    virtual void Invalidate();

    /// Draws nothing when the control lies outside the rectangle that is being repainted.
    virtual void Draw(HDC dc, const RECT& paintRect) = 0;

    /// Draws all of a visible label or edit box.
    virtual void Paint(HDC) {}

    /// True asks for another frame. A control takes part only in the transitions that are its own.
    virtual bool DrawTransitionFrame(HDC, RECT& /*dirty*/, Transition, int /*frame*/) { return false; }

    /// Fetches its bitmaps ahead of the first drawing.
    virtual void LoadImages() {}
    virtual void ReleaseResources(Release) {}
    void Refresh() { ReleaseResources(Release::Caches); }

    static void SetImageFolder(std::u16string_view folder);

    /// From the image folder, past the cache.
    static UniqueBitmap LoadImage(std::u16string_view fileName);

    // Input

    virtual bool OnKeyDown(UINT /*key*/, LPARAM /*keyData*/) { return false; }
    virtual bool OnKeyUp(UINT /*key*/, LPARAM /*keyData*/) { return false; }
    virtual bool OnLButtonDown(POINT) { return false; }
    virtual bool OnMouseMove(POINT) { return false; }
    virtual bool OnLButtonUp(POINT) { return false; }
    virtual bool OnFlick(const FlickInfo&) { return false; }
    virtual bool OnTimer(UINT /*id*/) { return false; }

protected:
    void Create(HWND window, std::u16string_view name);
    void SetRect(const RECT& rect) { m_rect = rect; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    bool Meets(const RECT& area) const { return !Intersection(m_rect, area).IsEmpty(); }
    void InvalidateArea(const RECT& area) const;

    /// Until it has a host, one that ignores everything.
    IBmpHost& Host() const;
    bool HasHost() const { return m_host != nullptr; }

private:
    IBmpHost* m_host = nullptr;
    std::u16string m_name;
    HWND m_window{};
    RECT m_rect{};
    bool m_visible = false;
    bool m_enabled = true;
    bool m_focusable = false;
    bool m_pressed = false;
    LayoutItem* m_sizeListener = nullptr;
};
