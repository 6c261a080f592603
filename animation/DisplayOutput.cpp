#include "animation/DisplayOutput.h"

#include "platform/windows/Display.h"

namespace {

void EnableInput(bool enable) {
    const DWORD request[] = {0, enable};
    KernelIoControl(kIoctlEnableInput, std::as_bytes(std::span(request)));
}

/// Zero when the driver does not know the escape.
template <typename Answer>
Answer Ask(HDC dc, int escape) {
    Answer answer{};
    ExtEscape(dc, escape, {}, std::as_writable_bytes(std::span(&answer, 1)));
    return answer;
}

Image ImageAt(void* pixels, SIZE size) {
    return pixels ? Image{static_cast<WORD*>(pixels), size.cx, size.cy} : Image{};
}

}  // namespace

DisplayOutput::DisplayOutput(OutputKind kind, HWND window, const NamedEvent& frameEvent, SIZE size)
    : m_frameEvent(frameEvent) {
    EnableInput(false);
    m_screen = ImageAt(Ask<RawFrameBufferInfo>(m_screenDC, GETRAWFRAMEBUFFER).pFramePointer, size);
    if (kind == OutputKind::Window) {
        m_windowDC.emplace(window);
        return;
    }
    m_shadow = ImageAt(Ask<void*>(m_screenDC, kEscapeGetShadowBuffer), size);
    Copy(m_screen, m_shadow);
    DisplayShadowBuffer(true);
}

DisplayOutput::~DisplayOutput() {
    EnableInput(true);
    if (!m_windowDC)
        DisplayShadowBuffer(false);
}

void DisplayOutput::Show(const CDibSurface565& frame) const {
    if (m_windowDC) {
        BitBlt(*m_windowDC, 0, 0, frame.GetWidth(), frame.GetHeight(), frame.GetDC(), 0, 0);
        return;
    }
    Copy(frame, m_shadow);
    m_frameEvent.Set();
}

void DisplayOutput::DisplayShadowBuffer(bool display) const {
    const DWORD request = display;
    ExtEscape(m_screenDC, kEscapeShowShadowBuffer, std::as_bytes(std::span(&request, 1)), {});
}
