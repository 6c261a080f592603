/*
 * Answers a program's questions about the screen and turns its driver escapes into work for the
 * phone. The pixels lie in the ScreenMemory that this process's Membership holds, so the buffer
 * escapes hand out pointers into it. Ask serves for what the phone must do itself, such as
 * composing the windows or showing the shadow buffer. Frame pacing needs no request and happens in
 * the calling thread.
 */
#include "platform/windows/Display.h"

#include <thread>

#include "platform/windows/FramePacer.h"
#include "platform/windows/Membership.h"
#include "platform/windows/MessageQueue.h"

using namespace wire;

namespace {

bool Put(const auto& value, std::span<std::byte> output) {
    if (output.size() < sizeof value)
        return false;
    std::memcpy(output.data(), &value, sizeof value);
    return true;
}

bool MarkFrame(DWORD begins) {
    // Each thread paces its own frames. With a frame time of 16 ms, 5 ms of drawing leaves 11 ms
    // to sleep, and 20 ms leaves none.
    thread_local FramePacer pacer;
    if (!begins) {
        pacer.Advance();
        std::this_thread::sleep_until(pacer.NextFrame());
    }
    return true;
}

RawFrameBufferInfo DescribeFrameBuffer(Frame& pixels) {
    constexpr WORD kFormat565 = 1;
    const BITMAP bitmap = AsBitmap(pixels);
    return {kFormat565,          bitmap.bmBitsPixel, bitmap.bmBits,  sizeof(WORD),
            bitmap.bmWidthBytes, bitmap.bmWidth,     bitmap.bmHeight};
}

}  // namespace

int GetSystemMetrics(SystemMetric metric) {
    return metric == SM_CXSCREEN ? kScreenWidth : kScreenHeight;
}

bool ChangeDisplaySettingsEx(DEVMODE& mode, DisplayChange) {
    mode.dmDisplayOrientation = DMDO_DEFAULT;
    return true;
}

int ExtEscape(HDC dc, int escape, std::span<const std::byte> input, std::span<std::byte> output) {
    const auto membership = Membership::Current();
    if (!dc || !membership)
        return 0;
    ScreenMemory& screen = *membership->Screen();
    const auto argument = Unpack<DWORD>(input);
    switch (escape) {
    case GETRAWFRAMEBUFFER:
        // The phone composes first, so the pointer leads to the windows as they are now.
        return Ask({.op = Op::Compose}) && Put(DescribeFrameBuffer(screen.frameBuffer), output);
    case kEscapeFrameUpdate:
        return argument && MarkFrame(*argument);
    case kEscapeGetShadowBuffer:
        return Put(screen.shadowBuffer.data(), output);
    case kEscapeShowShadowBuffer:
        return argument && Ask({.op = Op::ShowShadow, .code = *argument});
    default:
        return 0;
    }
}

bool KernelIoControl(DWORD code, std::span<const std::byte> input) {
    const auto words = Unpack<std::array<DWORD, 2>>(input);
    // The request is to hold input, so the flag is turned round: a second word of 0 sends code 1.
    return code == kIoctlEnableInput && words && Ask({.op = Op::HoldInput, .code = (*words)[1] == 0});
}

void ShowVideoOverlay(std::span<const WORD> pixels) {
    const auto membership = Membership::Current();
    if (!membership || pixels.size() != std::tuple_size_v<Frame>)
        return;
    membership->Screen()->overlay.Write([&](SharedPicture::Pixels& overlay) { overlay.Put(0, pixels); });
    // Waiting for the answer keeps this ahead of a HideVideoOverlay that another thread calls next.
    Ask({.op = Op::ShowOverlay, .code = true});
}

void HideVideoOverlay() {
    Ask({.op = Op::ShowOverlay, .code = false});
}
