/*
 * Gives games the raw frame buffer that ExtEscape describes. Each GXBeginDraw asks for it anew, so
 * the phone composes the screen before the game draws; only the open flag lasts between calls.
 */
#include "platform/windows/Gapi.h"

#include <atomic>

#include "platform/windows/Display.h"
#include "platform/windows/Windows.h"

namespace {

std::atomic<bool> displayOpen = false;

std::optional<RawFrameBufferInfo> FrameBuffer() {
    RawFrameBufferInfo info{};
    const int result = ExtEscape(WindowDC({}), GETRAWFRAMEBUFFER, {}, std::as_writable_bytes(std::span(&info, 1)));
    return result > 0 ? std::optional(info) : std::nullopt;
}

}  // namespace

GXDisplayProperties GXGetDisplayProperties() {
    const auto info = FrameBuffer();
    if (!info)
        return {};
    return {info->cxPixels, info->cyPixels, info->cxStride, info->cyStride, info->wBPP, kfDirect565};
}

bool GXOpenDisplay(HWND window) {
    // A handle that is no window leaves the display closed, even if it was open before.
    return displayOpen = IsWindow(window);
}

void GXCloseDisplay() {
    displayOpen = false;
}

void* GXBeginDraw() {
    const auto info = displayOpen ? FrameBuffer() : std::nullopt;
    return info ? info->pFramePointer : nullptr;
}

void GXEndDraw() {
    // The frame buffer is the display's own memory, so there is nothing to hand over.
}
