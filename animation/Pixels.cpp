#include "animation/Pixels.h"

namespace {

constexpr int kFractionBits = 16;

/// `combine` makes the target's new pixel from the source's and its old one.
void Scale(const Image& source, RECT from, const Image& target, const RECT& to, auto combine) {
    from = Intersection(from, source.Bounds());
    const RECT visible = Intersection(to, target.Bounds());
    if (from.IsEmpty() || visible.IsEmpty())
        return;

    const std::int64_t xStep = (std::int64_t{from.Width()} << kFractionBits) / to.Width();
    const std::int64_t yStep = (std::int64_t{from.Height()} << kFractionBits) / to.Height();
    for (int y = visible.top; y < visible.bottom; ++y) {
        const WORD* in = source.Row(from.top + int((y - to.top) * yStep >> kFractionBits)) + from.left;
        WORD* out = target.Row(y);
        std::int64_t position = (visible.left - to.left) * xStep;
        for (int x = visible.left; x < visible.right; ++x, position += xStep)
            out[x] = combine(in[position >> kFractionBits], out[x]);
    }
}

}  // namespace

void Clear(const Image& image) {
    for (int y = 0; y < image.height; ++y)
        std::fill_n(image.Row(y), image.width, 0);
}

void Copy(const Image& source, const RECT& from, const Image& target, POINT to) {
    const int dx = to.x - from.left, dy = to.y - from.top;
    const RECT area = Intersection(Intersection(from, source.Bounds()), target.Bounds().Moved(-dx, -dy));
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(source.Row(y) + area.left, area.Width(), target.Row(y + dy) + area.left + dx);
}

void BlendArea(const Image& over, const Image& under, int alpha, const Image& target, const RECT& area) {
    const RECT part = Intersection(Intersection(area, target.Bounds()), Intersection(over.Bounds(), under.Bounds()));
    for (int y = part.top; y < part.bottom; ++y) {
        std::transform(over.Row(y) + part.left, over.Row(y) + part.right, under.Row(y) + part.left,
                       target.Row(y) + part.left, [alpha](WORD a, WORD b) { return Blend(a, b, alpha); });
    }
}

bool AreasEqual(const Image& a, const Image& b, const RECT& area) {
    const RECT part = Intersection(area, Intersection(a.Bounds(), b.Bounds()));
    for (int y = part.top; y < part.bottom; ++y) {
        if (!std::equal(a.Row(y) + part.left, a.Row(y) + part.right, b.Row(y) + part.left))
            return false;
    }
    return true;
}

void ScaleAndCopy(const Image& source, const RECT& from, const Image& target, const RECT& to) {
    Scale(source, from, target, to, [](WORD pixel, WORD) { return pixel; });
}

void ScaleAndDarken(const Image& source, const RECT& from, const Image& target, const RECT& to, int level) {
    ScaleAndBrighten(source, from, target, to, kOpaque - level);
}

void ScaleAndBrighten(const Image& source, const RECT& from, const Image& target, const RECT& to, int level) {
    Scale(source, from, target, to, [level](WORD pixel, WORD) { return Mix(pixel, level, 0, 0); });
}

void ScaleAndBlend(const Image& source, const RECT& from, const Image& target, const RECT& to, int level) {
    Scale(source, from, target, to, [level](WORD pixel, WORD old) { return Blend(pixel, old, level); });
}
