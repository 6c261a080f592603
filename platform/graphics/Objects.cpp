/*
 * Makes, selects and deletes drawing objects and device contexts. A created object is held by a
 * share in its own handle, and a context holds another for what it has selected, so a deleted
 * object lives on until the last context lets go of it. CreateCompatibleDC gives a context that
 * draws into whichever bitmap is selected, CreateSurfaceDC one that is tied to the caller's
 * pixels.
 */
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Pixels.h"

namespace {

constexpr int kDotsPerInch = 96;
constexpr std::int64_t kMaxBitmapSide = 32768;
constexpr std::int64_t kMaxBitmapBytes = 256 << 20;

/// What a new context has selected. Having no handle, it cannot be deleted.
template <typename Object>
const std::shared_ptr<Object>& DefaultObject() {
    static const auto object = std::make_shared<Object>();
    return object;
}

// The array is indexed by the value of `which`, so its order must match StockBrush; at() throws
// for a value past its end. The last brush has no color, and filling with it leaves the pixels as
// they were.
const std::shared_ptr<GdiBrush>& StockBrushOf(StockBrush which) {
    const auto make = [](std::optional<COLORREF> color) {
        auto brush = std::make_shared<GdiBrush>();
        brush->color = color;
        return brush;
    };
    static const std::array brushes{make(RGB(255, 255, 255)), make(RGB(64, 64, 64)), make(RGB(0, 0, 0)), make({})};
    return brushes.at(which);
}

template <typename Object>
bool Delete(Object* object) {
    // Dropping the handle may destroy the object. exchange empties the member before the old share
    // dies, and the return below only compares the pointer.
    if (object)
        std::exchange(object->handle, nullptr);
    return object;
}

template <typename Object>
Object* Select(std::shared_ptr<Object>& slot, Object* object) {
    if (!object)
        return nullptr;
    // A count of 1 means that only `previous` still holds the object: its handle is gone and no
    // other context has it selected.
    const auto previous = std::exchange(slot, object->shared_from_this());
    // One that was deleted while it was selected goes now, and must not be handed out to be selected again.
    return previous.use_count() > 1 ? previous.get() : DefaultObject<Object>().get();
}

}  // namespace

DeviceContext::DeviceContext()
    : pen(DefaultObject<GdiPen>()), brush(StockBrushOf(WHITE_BRUSH)), font(DefaultObject<GdiFont>()) {}

bool DeleteObject(HBITMAP bitmap) {
    return Delete(bitmap);
}

bool DeleteObject(HPEN pen) {
    return Delete(pen);
}

bool DeleteObject(HBRUSH brush) {
    return Delete(brush);
}

bool DeleteObject(HFONT font) {
    return Delete(font);
}

// A surface context has no bitmap and is refused. The target gets only a description of the
// pixels; the share that Select stores keeps their storage alive.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap) {
    if (!dc || !dc->bitmap || !bitmap)
        return nullptr;
    dc->target.pixels = bitmap->pixels;
    dc->target.clip = Bounds(bitmap->pixels);
    return Select(dc->bitmap, bitmap);
}

HPEN SelectObject(HDC dc, HPEN pen) {
    return dc ? Select(dc->pen, pen) : nullptr;
}

HBRUSH SelectObject(HDC dc, HBRUSH brush) {
    return dc ? Select(dc->brush, brush) : nullptr;
}

HFONT SelectObject(HDC dc, HFONT font) {
    return dc ? Select(dc->font, font) : nullptr;
}

HPEN CreatePen(PenStyle style, int width, COLORREF color) {
    const HPEN pen = CreateObject<GdiPen>();
    pen->style = style;
    pen->width = std::max(width, 1);
    pen->color = color;
    return pen;
}

HBRUSH GetStockObject(StockBrush brush) {
    return StockBrushOf(brush).get();
}

HBRUSH CreateSolidBrush(COLORREF color) {
    const HBRUSH brush = CreateObject<GdiBrush>();
    brush->color = color;
    return brush;
}

HFONT CreateFontIndirectW(const LOGFONT& description) {
    const HFONT font = CreateObject<GdiFont>();
    font->description = description;
    return font;
}

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DeviceContext>();
    dc->bitmap = DefaultObject<GdiBitmap>();
    return dc.release();
}

HDC CreateSurfaceDC(SurfaceTarget target) {
    auto dc = std::make_unique<DeviceContext>();
    target.clip = Intersection(target.clip, Bounds(target.pixels));
    dc->target = std::move(target);
    return dc.release();
}

bool DeleteDC(HDC dc) {
    return std::unique_ptr<DeviceContext>(dc) != nullptr;
}

int GetDeviceCaps(HDC, DeviceCapability) {
    return kDotsPerInch;
}

HBITMAP CreateDIBSection(const BITMAPINFO& info, void** bits) {
    if (bits)
        *bits = nullptr;
    // Widened before abs, so that the lowest 32-bit height does not overflow. The sign is used
    // again below, to record the order of the rows.
    const std::int64_t width = info.biWidth, height = std::abs(std::int64_t{info.biHeight});
    if (std::min(width, height) <= 0 || std::max(width, height) > kMaxBitmapSide)
        return nullptr;
    // Rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits make 120 bits, (120 + 31) /
    // 32 = 4 groups, so 16 bytes.
    const std::int64_t pitch = (width * info.biBitCount + 31) / 32 * 4;
    if ((info.biBitCount != 16 && info.biBitCount != 24) || pitch * height > kMaxBitmapBytes)
        return nullptr;

    const HBITMAP bitmap = CreateObject<GdiBitmap>();
    bitmap->storage.resize(pitch * height);
    bitmap->pixels = {LONG(width),     LONG(height),           LONG(pitch),
                      info.biBitCount, bitmap->storage.data(), info.biHeight < 0};
    if (bits)
        *bits = bitmap->pixels.bmBits;
    return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    return height > 0 ? CreateDIBSection({width, -height, 16}) : nullptr;
}

std::optional<BITMAP> GetObject(HBITMAP bitmap) {
    if (!bitmap || bitmap->storage.empty())
        return std::nullopt;
    return bitmap->pixels;
}
