#pragma once

#include <algorithm>

#include "platform/base/Types.h"

struct POINT {
    LONG x, y;
    bool operator==(const POINT&) const = default;
};

struct SIZE {
    LONG cx, cy;
    bool operator==(const SIZE&) const = default;
};

/// The left and top edges lie inside, the right and bottom edges outside.
struct RECT {
    LONG left, top, right, bottom;

    static constexpr RECT At(LONG x, LONG y, LONG width, LONG height) { return {x, y, x + width, y + height}; }

    constexpr LONG Width() const { return right - left; }
    constexpr LONG Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr RECT Moved(LONG dx, LONG dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr RECT Inset(LONG dx, LONG dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    bool operator==(const RECT&) const = default;
};

/// All zero when they do not meet.
constexpr RECT Intersection(const RECT& a, const RECT& b) {
    const RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.IsEmpty() ? RECT{} : both;
}

/// The smallest rectangle around both. An empty one does not count.
constexpr RECT Union(const RECT& a, const RECT& b) {
    if (a.IsEmpty() || b.IsEmpty())
        return a.IsEmpty() ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}
