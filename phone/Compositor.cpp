/*
 * Builds each frame from the back to the front in m_composed: first the cached backdrop, then the
 * layers in the order that Desktop gives. The shared frame buffer is written once, when the frame
 * is complete. Windows and the overlay hand over pictures through Take; when it yields nothing,
 * the last picture taken stays in use.
 */
#include "phone/Compositor.h"

#include <cmath>

#include "platform/graphics/Surface.h"

using namespace wire;

namespace {

constexpr double kDimming = 0.45;
constexpr int kCornerRadius = 8;
constexpr int kShadowReach = 8;
constexpr double kShadowDepth = 0.28;
constexpr WORD kBlack = 0;

/// `share` of the way from one pixel to the other.
WORD Mix(WORD from, WORD to, double share) {
    // Works on the 5, 6 and 5 bits of each colour apart; adding 0.5 rounds to the nearest. White
    // mixed 0.45 towards black turns red 31 into 17 and green 63 into 35.
    const auto channel = [&](int shift, int mask) {
        const int a = from >> shift & mask, b = to >> shift & mask;
        return int(a + (b - a) * share + 0.5) << shift;
    };
    return WORD(channel(11, 0x1F) | channel(5, 0x3F) | channel(0, 0x1F));
}

/// How far the middle of a pixel lies outside a rectangle.
double DistanceOutside(const RECT& area, int x, int y) {
    // Right and bottom are exclusive, so the first pixel beyond either edge is 0.5 away. Inside,
    // both parts are 0.
    const double across = std::max({area.left - (x + 0.5), x + 0.5 - area.right, 0.0});
    const double down = std::max({area.top - (y + 0.5), y + 0.5 - area.bottom, 0.0});
    return std::sqrt(across * across + down * down);
}

// Does no clipping: the area must lie on the screen, or the index leaves its row or the frame.
void ForEachPixel(Frame& frame, const RECT& area, const auto& change) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            change(frame[y * kScreenWidth + x], x, y);
    }
}

// A window's picture has rows as wide as the screen, with the window's own corner at index 0.
WORD PixelOf(const TopWindow& window, int screenX, int screenY) {
    return (*window.pixels)[(screenY - window.info.place.top) * kScreenWidth + screenX - window.info.place.left];
}

}  // namespace

void Compositor::Compose(const Scene& scene) {
    UpdateBackdrop(scene);
    if (const Frame* taken = scene.overlayOwner ? m_memory.overlay.Take() : nullptr)
        m_overlay = taken;
    m_composed = m_backdrop;
    for (TopWindow* window : m_desktop.Layers())
        Lay(*window, scene);
    m_memory.frameBuffer = m_composed;
}

void Compositor::UpdateBackdrop(const Scene& scene) {
    const std::pair wanted(scene.titleBar, scene.journalButton);
    if (std::exchange(m_backdropShows, wanted) == wanted)
        return;
    const UniqueDC screen(CreateSurfaceDC({.pixels = AsBitmap(m_backdrop), .clip = kScreen}));
    // The idle screen fills every row, so the title bar has to come second.
    DrawIdleScreen(screen.get(), scene.journalButton);
    DrawTitleBar(screen.get(), scene.titleBar);
}

void Compositor::Lay(TopWindow& window, const Scene& scene) {
    if (const Frame* taken = window.picture->Take())
        window.pixels = taken;
    const RECT& place = window.info.place;
    // The moved screen is the extent of the window's picture; without this bound PixelOf could
    // read past its end.
    const RECT area = Intersection(m_desktop.AreaOf(window), kScreen.Moved(place.left, place.top));
    if (!window.pixels || area.IsEmpty())
        return;
    if (window.IsDialog())
        return LayDialog(window, area);
    // The shadow is darkest over the menu's own area, so it must be cast before the menu is
    // copied.
    if (window.IsMenu())
        CastShadow(area);
    Copy(window, area, scene.overlayOwner == window.client.process);
}

void Compositor::Copy(const TopWindow& window, const RECT& area, bool withOverlay) {
    ForEachPixel(m_composed, area, [&](WORD& pixel, int x, int y) {
        pixel = PixelOf(window, x, y);
        // The overlay is placed by screen position, wherever the window lies.
        if (withOverlay && pixel == kOverlayKey)
            pixel = m_overlay ? (*m_overlay)[y * kScreenWidth + x] : kBlack;
    });
}

void Compositor::LayDialog(const TopWindow& dialog, const RECT& area) {
    // Dims everything laid so far, so under two dialogs the backmost layers keep 0.55 * 0.55,
    // about 0.3, of their brightness.
    ForEachPixel(m_composed, kWorkArea, [](WORD& pixel, int, int) { pixel = Mix(pixel, kBlack, kDimming); });
    const RECT core = dialog.info.place.Inset(kCornerRadius, kCornerRadius);
    ForEachPixel(m_composed, area, [&](WORD& pixel, int x, int y) {
        // Distance from the inset core rounds the corners. An edge pixel is 7.5 away and fully
        // covered; the corner pixel is about 10.6 away and left out; at 8 the two are mixed in
        // halves.
        const double cover = std::clamp(kCornerRadius + 0.5 - DistanceOutside(core, x, y), 0.0, 1.0);
        pixel = Mix(pixel, PixelOf(dialog, x, y), cover);
    });
}

void Compositor::CastShadow(const RECT& area) {
    const RECT reach = Intersection(area.Inset(-kShadowReach, -kShadowReach), kWorkArea);
    ForEachPixel(m_composed, reach, [&](WORD& pixel, int x, int y) {
        // Squaring makes the shadow fade softly: 4 pixels out, nearness is 0.5 and the share 0.28
        // * 0.25 = 0.07.
        const double nearness = std::max(1 - DistanceOutside(area, x, y) / kShadowReach, 0.0);
        pixel = Mix(pixel, kBlack, kShadowDepth * nearness * nearness);
    });
}
