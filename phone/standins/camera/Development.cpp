/*
 * Turns a square scene into the two formats that the camera delivers. Developed applies the
 * settings to the pixels; PreviewFrame and StillFrame then both let OnScreen place the result in a
 * black picture of the whole screen, and convert that. Nothing here keeps state, so any thread may
 * call it with its own data.
 */
#include "phone/standins/camera/Development.h"

#include <array>
#include <cmath>

#include <libyuv.h>

#include "platform/windows/Display.h"

namespace {

constexpr DWORD kNeutralBrightness = 4;
constexpr DWORD kNeutralTuning = 2;

/// Blue, green, red.
using Gains = std::array<double, 3>;

/// Each setting cancels the cast of its light.
Gains WhiteBalanceGains(DWORD whiteBalance) {
    switch (whiteBalance) {
    case kWhiteBalanceDaylight:
        return {0.90, 1.00, 1.08};
    case kWhiteBalanceIncandescent:
        return {1.25, 1.00, 0.80};
    case kWhiteBalanceFluorescent:
        return {1.12, 0.90, 1.04};
    default:
        return {1, 1, 1};
    }
}

/// A 32-bit picture of the whole upright screen, black around the viewfinder.
std::vector<BYTE> OnScreen(const Scene& scene, SIZE size) {
    // The viewfinder, scaled from the screen to the wanted size: at twice the screen's width, an
    // edge at 20 lands at 40. Multiplying first keeps the integer division from losing more than
    // the last fraction.
    const RECT place{kViewfinder.left * size.cx / kScreenWidth, kViewfinder.top * size.cy / kScreenHeight,
                     kViewfinder.right * size.cx / kScreenWidth, kViewfinder.bottom * size.cy / kScreenHeight};
    const int stride = size.cx * Scene::kPixelBytes;
    std::vector<BYTE> screen(std::size_t(stride) * size.cy);
    // The target starts at the corner of the viewfinder but steps by whole screen rows, so the
    // zeroed bytes around it stay black.
    libyuv::ARGBScale(scene.pixels.data(), Scene::kStride, Scene::kSide, Scene::kSide,
                      screen.data() + place.top * stride + place.left * Scene::kPixelBytes, stride, place.Width(),
                      place.Height(), libyuv::kFilterBox);
    return screen;
}

}  // namespace

// These keys are also the ones that Camera knows: it refuses to get or set a property that is
// missing here.
SensorProperties NeutralProperties() {
    using enum CameraProperty;
    return {{Flicker, 1},
            {WhiteBalance, kWhiteBalanceAuto},
            {Contrast, kNeutralTuning},
            {Brightness, kNeutralBrightness},
            {Saturation, kNeutralTuning},
            {Hue, kNeutralTuning},
            {Sharpness, kNeutralTuning},
            {Gamma, kNeutralTuning},
            {Effect, kEffectNone},
            {Power, 1}};
}

// Only brightness, effect and white balance change the picture; the other properties are merely
// stored. All three must be in the map, as at() throws otherwise.
Scene Developed(Scene scene, const SensorProperties& properties) {
    // A step of brightness is half a stop, and the pixels are the light to the power of 1 / 2.2.
    constexpr double kStopsPerStep = 0.5, kDisplayGamma = 2.2, kNightCurve = 0.65, kWhite = 255;
    // Subtracted as doubles, since a DWORD below neutral would wrap. Brightness 2 gives -2 steps
    // and an exposure of 2^(-1 / 2.2), about 0.73, which turns level 200 into 146.
    const double steps = double(properties.at(CameraProperty::Brightness)) - kNeutralBrightness;
    const double exposure = std::exp2(steps * kStopsPerStep / kDisplayGamma);
    // An exponent below 1 lifts the dark levels most: at neutral settings, 64 becomes 104 while
    // 255 stays.
    const double curve = properties.at(CameraProperty::Effect) == kEffectNight ? kNightCurve : 1;
    const Gains gains = WhiteBalanceGains(properties.at(CameraProperty::WhiteBalance));

    std::array<BYTE, 256 * Scene::kPixelBytes> table{};
    for (std::size_t level = 0; level < 256; ++level) {
        for (std::size_t channel = 0; channel < gains.size(); ++channel) {
            const double light = std::pow(double(level) / kWhite, curve) * exposure * gains[channel];
            // Capped before it is narrowed: white under the blue gain of 1.25 would be 319, which
            // a BYTE would wrap to 63.
            table[level * Scene::kPixelBytes + channel] = BYTE(std::lround(std::min(light, 1.0) * kWhite));
        }
    }
    libyuv::RGBColorTable(scene.pixels.data(), Scene::kStride, table.data(), 0, 0, Scene::kSide, Scene::kSide);
    return scene;
}

std::vector<WORD> PreviewFrame(const Scene& scene) {
    std::vector<WORD> frame(kScreenWidth * kScreenHeight);
    libyuv::ARGBToRGB565(OnScreen(scene, {kScreenWidth, kScreenHeight}).data(), kScreenWidth * Scene::kPixelBytes,
                         reinterpret_cast<BYTE*>(frame.data()), kScreenWidth * sizeof(WORD), kScreenWidth,
                         kScreenHeight);
    return frame;
}

// The size is that of the lying frame, so the upright picture has its sides swapped: 240 by 320
// for a frame of 320 by 240.
std::vector<BYTE> StillFrame(const Scene& scene, SIZE size) {
    const auto [width, height] = size;
    const std::vector<BYTE> upright = OnScreen(scene, {height, width});
    std::vector<BYTE> lying(upright.size());
    libyuv::ARGBRotate(upright.data(), height * Scene::kPixelBytes, lying.data(), width * Scene::kPixelBytes, height,
                       width, libyuv::kRotate270);

    const std::size_t luma = std::size_t(width) * height;
    // Brightness comes first, then two colour planes of a quarter each. For 320 by 240 they start
    // at 76800 and 96000, and the frame ends at 115200.
    std::vector<BYTE> frame(luma + luma / 2);
    libyuv::ARGBToJ420(lying.data(), width * Scene::kPixelBytes, frame.data(), width, frame.data() + luma, width / 2,
                       frame.data() + luma + luma / 4, width / 2, width, height);
    return frame;
}
