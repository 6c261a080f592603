/*
 * Blends, tints and composites 16-bit and 24-bit bitmaps in software. A region routine turns its
 * weight, keys or alpha into a small per-pixel function and passes it, directly or through another
 * routine, to Walk. Walk checks the inputs, then makes or checks the output, and only then goes
 * through the region row by row, so a failure leaves the pixels alone. Input does the depth and
 * bounds checks for sources and output alike. No state is kept between calls.
 */
#include "ui/drawing/BitmapUtil.h"

#include <array>
#include <initializer_list>

#include "platform/graphics/Pixels.h"

namespace {

constexpr int kMaxRed565 = 31;

constexpr WORD ToPixel16(COLORREF color) {
    // A COLORREF has blue in its highest byte, so one without blue passes for a pixel: RGB(255,
    // 255, 0) is 0x00FFFF and comes out white, not yellow.
    return color > 0xFFFF ? ToRgb565(color) : WORD(color);
}

constexpr int Red565(WORD pixel) {
    return pixel >> 11;
}

constexpr bool IsPure(Pixel24 key) {
    const auto pure = [](BYTE channel) { return channel == 0 || channel == kOpaque; };
    return pure(key.blue) && pure(key.green) && pure(key.red);
}

constexpr bool IsPure(WORD key) {
    // Judges the widened pixel, so a full 5-bit or 6-bit channel passes only if FromRgb565 widens
    // it to kOpaque.
    return IsPure(Pixel24::From(FromRgb565(key)));
}

template <typename Pixel>
constexpr bool AreKeys(Pixel first, Pixel second) {
    return IsPure(first) && IsPure(second) && first != second;
}

/// How far a channel lies from the second key towards the first.
constexpr int KeyWeight(int value, int first, int second, int maximum) {
    // Mirrors the value or returns it unchanged, without scaling, which works only for key
    // channels at 0 or the maximum. With a maximum of 31, a value of 20 weighs 20 between keys 31
    // and 0, but 11 between keys 0 and 31.
    return first < second ? maximum - value : value;
}

constexpr BYTE MixChannel(unsigned top, unsigned bottom, unsigned weight) {
    // Adding half the divisor rounds to the nearest: 31 over 0 at weight 128 gives 4095 / 255 =
    // 16, where plain division would give 15.
    return BYTE((top * weight + bottom * (kOpaque - weight) + kOpaque / 2) / kOpaque);
}

constexpr Pixel24 Mix(Pixel24 top, Pixel24 bottom, Pixel24 weights) {
    return {MixChannel(top.blue, bottom.blue, weights.blue), MixChannel(top.green, bottom.green, weights.green),
            MixChannel(top.red, bottom.red, weights.red)};
}

constexpr WORD MixByAlpha(WORD top, WORD bottom, int alpha) {
    const auto mix = [&](int shift, int bits) {
        return MixChannel(top >> shift & bits, bottom >> shift & bits, alpha) << shift;
    };
    // A weighted mean never exceeds the larger of its inputs, so no channel spills into its
    // neighbour.
    return WORD(mix(11, 0x1F) | mix(5, 0x3F) | mix(0, 0x1F));
}

/// A bitmap that a routine reads, and where the region begins in it.
struct Input {
    Input(HBITMAP handle, POINT origin = {}) : bitmap(GetObject(handle)), origin(origin) {}
    Input(HBITMAP handle, const RECT& region) : Input(handle, POINT{region.left, region.top}) {}

    HRESULT Check(int depth, SIZE region) const {
        if (!bitmap)
            return E_FAIL;
        // Without bmBits there is no pixel memory to address, so such a bitmap is refused like one
        // of the wrong depth.
        if (!bitmap->bmBits || bitmap->bmBitsPixel != depth)
            return E_NOTIMPL;
        // Subtracting from the bitmap's size avoids a sum that could overflow. With a width of 100
        // and an origin of 40, a region 60 wide passes and one 61 wide fails.
        const bool inside = origin.x >= 0 && origin.y >= 0 && region.cx <= bitmap->bmWidth - origin.x &&
                            region.cy <= bitmap->bmHeight - origin.y;
        return inside ? S_OK : E_INVALIDARG;
    }

    template <typename Pixel>
    Pixel* Row(int y) const {
        // Tests nothing, so Check must have passed. The pixels are writable even through a const
        // Input, which is how Walk reaches its output.
        return bitmap->Row<Pixel>(origin.y + y) + origin.x;
    }

    std::optional<BITMAP> bitmap;
    POINT origin;
};

HRESULT PrepareOutput(UniqueBitmap& out, SIZE region, RowOrder order, int depth) {
    // Check lets an empty or negative region through, so it is stopped here.
    if (region.cx <= 0 || region.cy <= 0)
        return E_INVALIDARG;
    // The row order counts only for a bitmap made here; one that was handed in keeps its own.
    if (!out && !(out = CreateDibSection(region.cx, region.cy, order, depth)))
        return E_OUTOFMEMORY;
    if (const HRESULT result = Input(out.get()).Check(depth, region); FAILED(result))
        return result;
    // An exact match also protects an output that doubles as an input: a region as large as its
    // bitmap can only begin at 0, 0, so each pixel is read at the place where it is written.
    return GetBitmapSize(out.get()) == region ? S_OK : E_INVALIDARG;
}

/// Sets each pixel of the output to what `compute` makes of the inputs' pixels at the same place of the region.
template <typename Pixel>
HRESULT Walk(SIZE region, UniqueBitmap& out, RowOrder order, const auto& compute,
             const std::same_as<Input> auto&... inputs) {
    // The pixel type decides the depth that is demanded, so Pixel24 must stay three bytes long.
    constexpr int kDepth = sizeof(Pixel) * 8;
    // Every input is checked before an output is made; the first failure in argument order is
    // returned.
    for (const HRESULT result : {inputs.Check(kDepth, region)...}) {
        if (FAILED(result))
            return result;
    }
    if (const HRESULT result = PrepareOutput(out, region, order, kDepth); FAILED(result))
        return result;

    const auto computeRow = [compute, width = region.cx](Pixel* target, const auto*... rows) {
        for (int x = 0; x < width; ++x)
            target[x] = compute(rows[x]...);
    };
    // Looked up only now, since PrepareOutput may just have made the bitmap.
    const Input output(out.get());
    for (int y = 0; y < region.cy; ++y)
        computeRow(output.Row<Pixel>(y), inputs.template Row<Pixel>(y)...);
    return S_OK;
}

constexpr SIZE SizeOf(const RECT& rect) {
    return {rect.Width(), rect.Height()};
}

}  // namespace

UniqueBitmap CreateDibSection(int width, int height, RowOrder order, int bitsPerPixel, void** pixels) {
    // A negative height would silently reverse the row order below.
    if ((bitsPerPixel != 16 && bitsPerPixel != 24) || height <= 0)
        return nullptr;
    const BITMAPINFO info{width, order == RowOrder::TopDown ? -height : height, WORD(bitsPerPixel)};
    return UniqueBitmap(CreateDIBSection(info, pixels));
}

SIZE GetBitmapSize(HBITMAP bitmap) {
    const std::optional info = GetObject(bitmap);
    return info ? SIZE{info->bmWidth, info->bmHeight} : SIZE{};
}

SIZE Overlay::GetSize() const {
    // A missing mask sets no limit. A 40 by 20 bitmap with a 32 by 32 mask gives 32 by 20.
    const SIZE size = GetBitmapSize(bitmap), maskSize = mask ? GetBitmapSize(mask) : size;
    return {std::min(size.cx, maskSize.cx), std::min(size.cy, maskSize.cy)};
}

HRESULT BlendDib565(HBITMAP first, int weight, HBITMAP second, const RECT& region, UniqueBitmap& out, RowOrder order) {
    const auto blend = [weight](WORD p, WORD q) { return BlendRgb565(p, q, weight); };
    return Walk<WORD>(SizeOf(region), out, order, blend, Input(first), Input(second, region));
}

HRESULT TintDib565(COLORREF color, int weight, HBITMAP source, const RECT& region, UniqueBitmap& out) {
    const auto tint = [weight, color = ToPixel16(color)](WORD pixel) { return BlendRgb565(color, pixel, weight); };
    return Walk<WORD>(SizeOf(region), out, RowOrder::BottomUp, tint, Input(source, region));
}

HRESULT TintMask565(COLORREF color, COLORREF selector, KeyColors keys, HBITMAP source, const RECT& region,
                    UniqueBitmap& out) {
    const WORD first = ToPixel16(keys.first), second = ToPixel16(keys.second), chosen = ToPixel16(selector);
    if (!AreKeys(first, second))
        return E_INVALIDARG;
    // The red channel alone stands for the selector and reaches only 31 of 32, so an exact match
    // with the first key is needed for full weight. With white and black keys, a red of 16 gives
    // an even blend.
    const int weight = chosen == first    ? kFullWeight
                       : chosen == second ? 0
                                          : KeyWeight(Red565(chosen), Red565(first), Red565(second), kMaxRed565);
    return TintDib565(color, weight, source, region, out);
}

HRESULT ColorKeyCopy24(COLORREF color, COLORREF selector, KeyColors keys, HBITMAP source, const RECT& region,
                       UniqueBitmap& out) {
    const Pixel24 first = Pixel24::From(keys.first), second = Pixel24::From(keys.second),
                  chosen = Pixel24::From(selector);
    if (!AreKeys(first, second))
        return E_INVALIDARG;
    // Each channel gets its own weight, but an exact key decides all three at once. With keys
    // RGB(255, 0, 0) and black, a selector equal to the first weighs 255 throughout, although
    // KeyWeight would give 0 for green and blue.
    const auto weigh = [&](BYTE Pixel24::*channel) {
        return BYTE(chosen == first    ? kOpaque
                    : chosen == second ? 0
                                       : KeyWeight(chosen.*channel, first.*channel, second.*channel, kOpaque));
    };
    const Pixel24 weights{weigh(&Pixel24::blue), weigh(&Pixel24::green), weigh(&Pixel24::red)};
    const auto tint = [weights, color = Pixel24::From(color)](Pixel24 pixel) { return Mix(color, pixel, weights); };
    return Walk<Pixel24>(SizeOf(region), out, RowOrder::BottomUp, tint, Input(source, region));
}

HRESULT AlphaComposite16(const Overlay& overlay, HBITMAP background, POINT at, UniqueBitmap& out, RowOrder order) {
    const int alpha = overlay.alpha;
    if (!overlay.mask) {
        const auto mix = [alpha](WORD top, WORD bottom) { return MixByAlpha(top, bottom, alpha); };
        return Walk<WORD>(overlay.GetSize(), out, order, mix, Input(overlay.bitmap), Input(background, at));
    }

    const WORD first = ToPixel16(overlay.keys.first), second = ToPixel16(overlay.keys.second);
    if (!AreKeys(first, second))
        return E_INVALIDARG;
    // Weights in 32nds for each possible red of the mask, worked out once per call. Red 20 between
    // white and black keys at alpha 128 gives 20 * 128 / 255 = 10.
    std::array<BYTE, kMaxRed565 + 1> weights;
    for (int red = 0; red <= kMaxRed565; ++red)
        weights[red] = BYTE(KeyWeight(red, Red565(first), Red565(second), kMaxRed565) * alpha / kOpaque);

    const auto mix = [=, &weights](WORD top, WORD mask, WORD bottom) {
        // The table ends at 31, so without this case an opaque overlay would let 1/32 of the
        // background through.
        if (mask == first && alpha == kOpaque)
            return top;
        return mask == second ? bottom : BlendRgb565(top, bottom, weights[Red565(mask)]);
    };
    return Walk<WORD>(overlay.GetSize(), out, order, mix, Input(overlay.bitmap), Input(overlay.mask),
                      Input(background, at));
}

HRESULT AlphaComposite24(const Overlay& overlay, HBITMAP background, POINT at, UniqueBitmap& out, RowOrder order) {
    // Stays a BYTE because the braces below would reject a narrowing from int.
    const BYTE alpha = overlay.alpha;
    if (!overlay.mask) {
        const auto mix = [alpha](Pixel24 top, Pixel24 bottom) { return Mix(top, bottom, {alpha, alpha, alpha}); };
        return Walk<Pixel24>(overlay.GetSize(), out, order, mix, Input(overlay.bitmap), Input(background, at));
    }

    const Pixel24 first = Pixel24::From(overlay.keys.first), second = Pixel24::From(overlay.keys.second);
    if (!AreKeys(first, second))
        return E_INVALIDARG;

    // Most of a mask is one key or the other, so only its soft edges are worked out.
    const auto mix = [=](Pixel24 top, Pixel24 mask, Pixel24 bottom) {
        if (mask == first && alpha == kOpaque)
            return top;
        if (mask == second)
            return bottom;
        const auto weigh = [&](BYTE Pixel24::*channel) {
            // The mask's channel is scaled by the overall alpha: 128 at alpha 128 gives 64 of 255
            // between white and black keys.
            return BYTE(KeyWeight(mask.*channel, first.*channel, second.*channel, kOpaque) * alpha / kOpaque);
        };
        return Mix(top, bottom, {weigh(&Pixel24::blue), weigh(&Pixel24::green), weigh(&Pixel24::red)});
    };
    return Walk<Pixel24>(overlay.GetSize(), out, order, mix, Input(overlay.bitmap), Input(overlay.mask),
                         Input(background, at));
}
