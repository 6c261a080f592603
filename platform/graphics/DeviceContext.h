#pragma once

// What lies behind the handles. Only this folder includes it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Surface.h"

/// An object is shared by its handle, until DeleteObject, and by the contexts that have it selected.
template <typename Object>
struct GdiObject : std::enable_shared_from_this<Object> {
    std::shared_ptr<Object> handle;
};

template <typename Object>
Object* CreateObject() {
    const auto object = std::make_shared<Object>();
    object->handle = object;
    return object.get();
}

struct GdiBitmap : GdiObject<GdiBitmap> {
    BITMAP pixels{};
    std::vector<BYTE> storage;
};

struct GdiPen : GdiObject<GdiPen> {
    PenStyle style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
};

struct GdiBrush : GdiObject<GdiBrush> {
    std::optional<COLORREF> color;
};

struct GdiFont : GdiObject<GdiFont> {
    LOGFONT description;
};

/// A rectangle wide enough that no sum of a caller's coordinates overflows.
struct Box {
    std::int64_t left, top, right, bottom;

    static Box Of(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
    static Box At(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
        return {x, y, x + width, y + height};
    }

    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    Box Moved(POINT by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    Box Inset(std::int64_t by) const { return {left + by, top + by, right - by, bottom - by}; }

    /// The part that lies within `limit`.
    RECT Within(const RECT& limit) const {
        const auto x = [&](std::int64_t value) {
            return LONG(std::clamp<std::int64_t>(value, limit.left, limit.right));
        };
        const auto y = [&](std::int64_t value) {
            return LONG(std::clamp<std::int64_t>(value, limit.top, limit.bottom));
        };
        return Intersection({x(left), y(top), x(right), y(bottom)}, limit);
    }
};

struct DeviceContext {
    DeviceContext();

    /// From the context's coordinates to those of its pixels.
    Box Place(const Box& box) const { return box.Moved(target.origin); }
    Box Place(const RECT& rect) const { return Place(Box::Of(rect)); }

    /// What may be drawn of a box that has been placed.
    RECT Visible(const Box& placed) const { return placed.Within(target.clip); }

    void NoteDrawn(const RECT& area) const {
        if (target.onDrawn && !area.IsEmpty())
            target.onDrawn(area);
    }

    SurfaceTarget target{};
    std::shared_ptr<GdiBitmap> bitmap;  ///< null when the pixels are a surface
    std::shared_ptr<GdiPen> pen;
    std::shared_ptr<GdiBrush> brush;
    std::shared_ptr<GdiFont> font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    BackgroundMode backgroundMode = OPAQUE;
    POINT position{};
};
