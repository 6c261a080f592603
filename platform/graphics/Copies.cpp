/*
 * Copies rectangles of pixels between bitmaps, stretched or with one colour left out where asked.
 * The public calls supply the source rectangle in pixels, and Copy places the target one; it then
 * picks MoveRows for a copy of the same size and depth without a key, and Resample otherwise. Both
 * answer the area left after clipping, which goes to NoteDrawn.
 */
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Pixels.h"

namespace {

template <typename To, typename From>
To Convert(From pixel) {
    if constexpr (std::is_same_v<To, From>)
        return pixel;
    else
        return To::From(pixel.Color());
}

/// The plain case: same size, same format, no key. Both boxes are in pixels.
RECT MoveRows(const DeviceContext& dc, const Box& to, const BITMAP& source, const Box& from) {
    const std::int64_t dx = to.left - from.left, dy = to.top - from.top;
    // The whole source bitmap, moved into target coordinates, limits the area too, so nothing
    // outside it is read. With a source 10 wide, from.left 4 and to.left 20, it spans 16 to 26,
    // and a box from 20 to 30 ends at 26.
    const RECT area = Intersection(dc.Visible(to), dc.Visible(Box::At(dx, dy, source.bmWidth, source.bmHeight)));
    if (area.IsEmpty())
        return area;

    const BITMAP& target = dc.target.pixels;
    const std::size_t pixelSize = source.bmBitsPixel / 8, rowSize = area.Width() * pixelSize;
    const auto move = [&](LONG y, std::size_t size) {
        std::memmove(target.Row(y) + area.left * pixelSize, source.Row(LONG(y - dy)) + (area.left - dx) * pixelSize,
                     size);
    };
    // When rows fill both bitmaps without padding and run the same way, the area is one block of
    // memory. The single move starts at the row with the lowest address, the bottom one in a
    // bottom-up bitmap, and memmove copes with an overlap.
    if (LONG(rowSize) == source.bmWidthBytes && LONG(rowSize) == target.bmWidthBytes &&
        source.topDown == target.topDown) {
        move(target.topDown ? area.top : area.bottom - 1, rowSize * area.Height());
        return area;
    }
    // A copy downwards starts at the bottom, so that an overlap is read before it is written.
    for (LONG row = 0; row < area.Height(); ++row)
        move(dy > 0 ? area.bottom - 1 - row : area.top + row, rowSize);
    return area;
}

constexpr LONG kOutside = -1;

/// Along one axis, the source pixel under the middle of each target pixel from `first` to `last`.
std::vector<LONG> Samples(LONG first, LONG last, std::int64_t toStart, std::int64_t toLength, std::int64_t fromStart,
                          std::int64_t fromLength, LONG sourceLength) {
    const double scale = double(fromLength) / double(toLength);
    std::vector<LONG> samples;
    samples.reserve(last - first);
    for (LONG at = first; at < last; ++at) {
        // Reckoned from the unclipped start, so that clipping does not shift the picture. Two
        // source pixels over four targets give 0.25, 0.75, 1.25 and 1.75, hence samples 0, 0, 1
        // and 1.
        const std::int64_t sample = fromStart + std::int64_t((double(at - toStart) + 0.5) * scale);
        samples.push_back(sample >= 0 && sample < sourceLength ? LONG(sample) : kOutside);
    }
    return samples;
}

RECT Resample(const DeviceContext& dc, const Box& to, BITMAP source, const Box& from, std::optional<COLORREF> key) {
    const BITMAP& target = dc.target.pixels;
    const RECT area = dc.Visible(to);
    const auto columns = Samples(area.left, area.right, to.left, to.Width(), from.left, from.Width(), source.bmWidth);
    const auto rows = Samples(area.top, area.bottom, to.top, to.Height(), from.top, from.Height(), source.bmHeight);

    std::vector<BYTE> snapshot;
    // A stretch within one bitmap could read pixels it has already written, so it reads from a
    // copy. The source description is passed by value, so pointing it at the copy leaves the
    // caller's alone.
    if (source.bmBits == target.bmBits) {
        const auto* bits = static_cast<const BYTE*>(source.bmBits);
        snapshot.assign(bits, bits + std::ptrdiff_t{source.bmWidthBytes} * source.bmHeight);
        source.bmBits = snapshot.data();
    }

    WithFormat(target, [&]<typename To>(To) {
        WithFormat(source, [&]<typename From>(From) {
            const bool keyed = key.has_value();
            // The key is compared in the source's own format, without converting its pixels. The 0
            // fills in when there is no key and is then never compared.
            const From keyPixel = From::From(key.value_or(0));
            for (LONG y = area.top; y < area.bottom; ++y) {
                if (rows[y - area.top] == kOutside)
                    continue;
                const From* in = source.Row<From>(rows[y - area.top]);
                To* out = target.Row<To>(y) + area.left;
                for (const LONG column : columns) {
                    if (column != kOutside && !(keyed && in[column] == keyPixel))
                        *out = Convert<To>(in[column]);
                    ++out;
                }
            }
        });
    });
    return area;
}

/// `to` is in the context's coordinates, `from` in the source's pixels.
bool Copy(HDC dc, const Box& to, const BITMAP& source, const Box& from, std::optional<COLORREF> key = {}) {
    if (!dc || !source.bmBits)
        return false;
    // Nothing to copy counts as success. Leaving here also keeps Samples from dividing by a zero
    // length.
    if (to.IsEmpty() || from.IsEmpty())
        return true;
    const bool plain = !key && source.bmBitsPixel == dc->target.pixels.bmBitsPixel && to.Width() == from.Width() &&
                       to.Height() == from.Height();
    dc->NoteDrawn(plain ? MoveRows(*dc, dc->Place(to), source, from) : Resample(*dc, dc->Place(to), source, from, key));
    return true;
}

// CLR_NONE stands for no key, which lets StretchBlt go through TransparentImage.
std::optional<COLORREF> KeyOf(COLORREF color) {
    return color == CLR_NONE ? std::nullopt : std::optional(color);
}

}  // namespace

bool BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY) {
    return source && Copy(target, Box::At(x, y, width, height), source->target.pixels,
                          source->Place(Box::At(sourceX, sourceY, width, height)));
}

bool StretchBlt(HDC target, const RECT& to, HDC source, const RECT& from) {
    return TransparentImage(target, to, source, from, CLR_NONE);
}

bool TransparentImage(HDC target, const RECT& to, HBITMAP source, const RECT& from, COLORREF key) {
    return source && Copy(target, Box::Of(to), source->pixels, Box::Of(from), KeyOf(key));
}

bool TransparentImage(HDC target, const RECT& to, HDC source, const RECT& from, COLORREF key) {
    return source && Copy(target, Box::Of(to), source->target.pixels, source->Place(from), KeyOf(key));
}
