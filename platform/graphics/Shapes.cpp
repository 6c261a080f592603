/*
 * Draws rectangles, lines, gradients and smooth-edged shapes into a context's target. Each
 * operation places its coordinates in the pixels, cuts the result to what is visible, paints, and
 * then reports the changed part through NoteDrawn. Straight shapes are filled outright, while
 * smooth ones work out each pixel's distance from the shape's edge and turn that into an opacity.
 */
#include <cmath>
#include <cstdlib>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Pixels.h"
#include "platform/graphics/Smooth.h"

namespace {

constexpr int kDashLength = 3;

// Does not report what it drew; the caller calls NoteDrawn once for the whole operation.
void Fill(const DeviceContext& dc, const Box& placed, COLORREF color) {
    FillPixels(dc.target.pixels, dc.Visible(placed), color);
}

/// How much of a pixel a shape covers whose edge lies that far from the pixel's middle; negative is inside.
int Coverage(double distance) {
    // An edge through the pixel's middle gives 0.5 * 255 + 0.5, cut to 128. From half a pixel
    // inside it is 255, from half a pixel outside 0.
    return int(std::clamp(0.5 - distance, 0.0, 1.0) * kOpaque + 0.5);
}

double DistanceToRounded(LONG x, LONG y, const Box& box, double radius) {
    // Measured from the pixel's middle to the box shrunk by the radius, which is taken off again
    // at the end. In a 10 by 10 box at 0,0 with radius 4, pixel 1,1 has dx = dy = 2.5, so the
    // distance is 3.54 - 4 = -0.46, just inside the curve.
    const double dx = std::max(double(box.left - x) - 0.5, double(x - box.right) + 0.5) + radius;
    const double dy = std::max(double(box.top - y) - 0.5, double(y - box.bottom) + 0.5) + radius;
    return (dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy)) - radius;
}

double DistanceToSegment(PointF point, PointF from, PointF to) {
    const double dx = to.x - from.x, dy = to.y - from.y, squared = dx * dx + dy * dy;
    // The nearest point as a share of the way from `from` to `to`. Clamping it makes the ends
    // round, and a segment of no length counts as a point instead of dividing by zero.
    const double along =
        squared > 0 ? std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / squared, 0.0, 1.0) : 0;
    return std::hypot(point.x - from.x - along * dx, point.y - from.y - along * dy);
}

void DrawRounded(const DeviceContext& dc, const RECT& rect, double radius, int outlineWidth, COLORREF outline,
                 std::optional<COLORREF> fill) {
    const Box box = dc.Place(rect);
    const RECT area = dc.Visible(box);
    radius = std::max(0.0, std::min(radius, double(std::min(box.Width(), box.Height())) / 2));
    ShadePixels(dc.target.pixels, area, [&](LONG x, LONG y, COLORREF below) {
        const double distance = DistanceToRounded(x, y, box, radius);
        // The inner Mix picks outline or fill, the outer one lays that over the background. With
        // an outline of 2, distances -0.5 and -1.5 show the outline and -2.5 the fill. Without a
        // fill the inside keeps `below`.
        return Mix(below, Mix(outline, fill.value_or(below), Coverage(distance + outlineWidth)), Coverage(distance));
    });
    dc.NoteDrawn(area);
}

}  // namespace

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush) {
    if (!dc || !brush)
        return false;
    if (brush->color) {
        Fill(*dc, dc->Place(rect), *brush->color);
        dc->NoteDrawn(dc->Visible(dc->Place(rect)));
    }
    return true;
}

bool FillSolidRect(HDC dc, const RECT& rect, COLORREF color) {
    return FillRect(dc, rect, UniqueBrush(CreateSolidBrush(color)).get());
}

bool Rectangle(HDC dc, const RECT& rect) {
    if (!dc)
        return false;
    const Box outer = dc->Place(rect), inner = outer.Inset(dc->pen->width);
    const RECT area = dc->Visible(outer);
    // The outline lies inside the rectangle. A pen thicker than the rectangle puts the inner edges
    // beyond the outer ones, so each side is cut to `area`.
    for (const Box& side :
         {Box{outer.left, outer.top, outer.right, inner.top}, Box{outer.left, inner.bottom, outer.right, outer.bottom},
          Box{outer.left, outer.top, inner.left, outer.bottom}, Box{inner.right, outer.top, outer.right, outer.bottom}})
        FillPixels(dc->target.pixels, side.Within(area), dc->pen->color);
    if (dc->brush->color)
        Fill(*dc, inner, *dc->brush->color);
    dc->NoteDrawn(area);
    return true;
}

bool RoundRect(HDC dc, const RECT& rect, int ellipseWidth, int ellipseHeight) {
    if (dc) {
        DrawRounded(*dc, rect, std::min(ellipseWidth, ellipseHeight) / 2.0, dc->pen->width, dc->pen->color,
                    dc->brush->color);
    }
    return dc;
}

bool MoveToEx(HDC dc, int x, int y) {
    if (dc)
        dc->position = {x, y};
    return dc;
}

bool LineTo(HDC dc, int x, int y) {
    if (!dc)
        return false;
    const GdiPen& pen = *dc->pen;
    const Box line = dc->Place(RECT{dc->position.x, dc->position.y, x, y});
    dc->position = {x, y};

    // The line is walked along its longer axis, and only where that crosses the clip.
    const bool steep = std::abs(line.Height()) > std::abs(line.Width());
    const std::int64_t start = steep ? line.top : line.left, length = steep ? line.Height() : line.Width();
    const std::int64_t side = steep ? line.left : line.top, drift = steep ? line.Width() : line.Height();
    const RECT& clip = dc->target.clip;
    RECT drawn{};
    for (LONG at = steep ? clip.top : clip.left; at < (steep ? clip.bottom : clip.right); ++at) {
        // Steps count from the line's start, not from the clip, so dashes stay in place when only
        // a part is redrawn. The end point is left out, and a line of no length draws nothing and
        // never reaches the division below.
        const std::int64_t step = length < 0 ? start - at : at - start;
        if (step < 0 || step >= std::abs(length) || (pen.style == PS_DASH && step / kDashLength % 2 != 0))
            continue;
        // Each offset is computed afresh, so rounding errors do not add up. From 0,0 to 10,4, step
        // 5 lies round(4 * 5 / 10) = 2 down, less half the pen's width to center it.
        const std::int64_t across =
            side + std::llround(double(drift) * double(step) / double(std::abs(length))) - pen.width / 2;
        const RECT slice = dc->Visible(steep ? Box::At(across, at, pen.width, 1) : Box::At(at, across, 1, pen.width));
        FillPixels(dc->target.pixels, slice, pen.color);
        drawn = Union(drawn, slice);
    }
    dc->NoteDrawn(drawn);
    return true;
}

bool GradientFill(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom) {
    if (!dc)
        return false;
    const Box box = dc->Place(rect);
    const RECT area = dc->Visible(box);
    for (LONG y = area.top; y < area.bottom; ++y) {
        // Taken from the whole box, so a clipped redraw gets the same colors. Dividing by the
        // height less one lets the last row reach `bottom`: of 5 rows, the third gets 2 * 255 / 4
        // = 127. A single row divides by 1.
        const auto share = (y - box.top) * kOpaque / std::max<std::int64_t>(box.Height() - 1, 1);
        FillPixels(dc->target.pixels, {area.left, y, area.right, y + 1}, Mix(top, bottom, int(share)));
    }
    dc->NoteDrawn(area);
    return true;
}

void FillRounded(HDC dc, const RECT& rect, int radius, COLORREF color) {
    if (dc)
        DrawRounded(*dc, rect, radius, 0, color, color);
}

void StrokeLine(HDC dc, POINT origin, std::initializer_list<PointF> points, double width, COLORREF color) {
    if (!dc || points.size() < 2)
        return;
    const Box start = dc->Place(Box::At(origin.x, origin.y, 0, 0));
    const auto [left, right] = std::ranges::minmax(points, {}, &PointF::x);
    const auto [top, bottom] = std::ranges::minmax(points, {}, &PointF::y);
    const Box span{start.left + std::lround(left.x), start.top + std::lround(top.y), start.left + std::lround(right.x),
                   start.top + std::lround(bottom.y)};
    // Grown on all sides to hold half the line's width, the soft edge and the rounding of the
    // span.
    const RECT area = dc->Visible(span.Inset(-std::lround(width) - 1));
    ShadePixels(dc->target.pixels, area, [&](LONG x, LONG y, COLORREF below) {
        const PointF middle{double(x - start.left) + 0.5, double(y - start.top) + 0.5};
        double distance = HUGE_VAL;
        // Only the nearest segment counts, so a joint is blended once and does not come out
        // darker.
        for (auto point = points.begin(); point + 1 != points.end(); ++point)
            distance = std::min(distance, DistanceToSegment(middle, point[0], point[1]));
        return Mix(below, color, Coverage(distance - width / 2));
    });
    dc->NoteDrawn(area);
}
