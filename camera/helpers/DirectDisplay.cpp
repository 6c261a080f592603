#include "camera/helpers/DirectDisplay.h"

#include "camera/CamLog.h"
#include "platform/windows/Gapi.h"
#include "platform/windows/Windows.h"

namespace CamGFunc {
namespace {

WORD PixelFormatOf(DWORD flags) {
    constexpr WORD k565 = 1, k555 = 2, kOther = 3;
    if (flags & kfDirect565)
        return k565;
    return flags & kfDirect555 ? k555 : kOther;
}

bool Query(HWND window, int escape, auto& record) {
    return ExtEscape(WindowDC(window), escape, {}, std::as_writable_bytes(std::span(&record, 1))) > 0;
}

bool OpenByDeviceInfo(HWND window, RawFrameBufferInfo& display) {
    GXDeviceInfo info{};
    if (!Query(window, GETGXINFO, info) || info.cxWidth == 0)
        return false;
    display = {PixelFormatOf(info.ffFormat), WORD(info.cBPP),   info.pvFrameBuffer, int(info.cbStride / info.cxWidth),
               int(info.cbStride),           int(info.cxWidth), int(info.cyHeight)};
    return true;
}

bool OpenByGapi(HWND window, RawFrameBufferInfo& display) {
    constexpr DWORD kDirectFormats = kfDirect555 | kfDirect565 | kfDirect888 | kfDirect444;
    constexpr LONG kPaletteDepth = 8;
    const GXDisplayProperties properties = GXGetDisplayProperties();
    const bool usable = properties.cBPP > kPaletteDepth && (properties.ffFormat & kDirectFormats) != 0;
    void* const pixels = usable && GXOpenDisplay(window) ? GXBeginDraw() : nullptr;
    if (!pixels) {
        GXCloseDisplay();
        HelperLog(u" : GAPI Open error");
        return false;
    }
    display = {PixelFormatOf(properties.ffFormat),
               WORD(properties.cBPP),
               pixels,
               properties.cbxPitch,
               properties.cbyPitch,
               properties.cxWidth,
               properties.cyHeight};
    return true;
}

}  // namespace

DisplayAccess IAGapiOpen(HWND window, RawFrameBufferInfo& display) {
    if (Query(window, GETRAWFRAMEBUFFER, display))
        return DisplayAccess::RawFrameBuffer;
    if (OpenByDeviceInfo(window, display))
        return DisplayAccess::DeviceInfo;
    return OpenByGapi(window, display) ? DisplayAccess::Gapi : DisplayAccess::None;
}

void IAGapiClose(DisplayAccess access) {
    if (access == DisplayAccess::Gapi) {
        GXEndDraw();
        GXCloseDisplay();
    }
}

}  // namespace CamGFunc
