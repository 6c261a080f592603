/*
 * Shows the phone's frames in an SDL window and sends the pen, keys and text back as packets,
 * without reading replies. Run handles the events one after another; Display and Close only push
 * events to it, so the drawing stays with that loop. A frame goes from Display into m_frame, and
 * from there Present puts it on the screen. The mutex guards m_frame and m_frameIsNew, which both
 * sides use.
 */
#include "phone/HostWindow.h"

#include <cstdlib>

#include "phone/Arguments.h"
#include "platform/base/Text.h"

using namespace wire;

namespace {

constexpr Uint32 kFrameEvent = SDL_USEREVENT;
constexpr Uint32 kCloseEvent = SDL_USEREVENT + 1;

/// The share of the host's screen that the window may take, in percent.
constexpr int kMostOfScreen = 90;

int SuitableScale() {
    SDL_Rect room{};
    SDL_GetDisplayUsableBounds(0, &room);
    // Whole factors only, so phone pixels stay square and even: room for 2.7 phones gives 2. If
    // SDL reports no room, the sizes stay 0 and the factor is 1.
    return std::max(std::min(room.w / kScreenWidth, room.h * kMostOfScreen / 100 / kScreenHeight), 1);
}

// Only keys that stand for no character are listed, with Enter, which maps from two keys.
// Characters arrive as SDL_TEXTINPUT, and an unlisted key gives no value.
std::optional<UINT> PhoneKey(SDL_Keycode key) {
    constexpr std::pair<SDL_Keycode, UINT> kKeys[] = {
        {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_BACKSPACE, VK_BACK},
        {SDLK_DELETE, VK_DELETE}, {SDLK_HOME, VK_HOME},       {SDLK_END, VK_END},       {SDLK_LEFT, VK_LEFT},
        {SDLK_RIGHT, VK_RIGHT},   {SDLK_UP, VK_UP},           {SDLK_DOWN, VK_DOWN},     {SDLK_F1, VK_TSOFT1},
        {SDLK_F2, VK_TSOFT2},
    };
    const auto found = std::ranges::find(kKeys, key, &std::pair<SDL_Keycode, UINT>::first);
    return found == std::end(kKeys) ? std::nullopt : std::optional(found->second);
}

void Push(Uint32 type) {
    SDL_Event event{.type = type};
    SDL_PushEvent(&event);
}

}  // namespace

HostWindow::Video::Video() {
    // Hints must be set before SDL_Init. By default SDL turns an interrupt into a quit event,
    // holds off the screen saver, asks X11 to bypass the compositor and swallows the click that
    // gives the window the focus.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A picture this small needs no graphics driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, std::getenv("DISPLAY") ? "0" : "1");
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw CommandFailure("there is no display; use --headless to run without one");
}

HostWindow::HostWindow(std::optional<int> scale) {
    const int factor = scale ? *scale : SuitableScale();
    m_window.reset(SDL_CreateWindow("Viravudi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * factor,
                                    kScreenHeight * factor, 0));
    // Each step needs the one before, so a failure leaves m_texture null and the single check
    // below covers all three.
    if (m_window)
        m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (m_renderer) {
        // The same format as the phone's frames, so they can be uploaded as they are.
        m_texture = SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                      kScreenWidth, kScreenHeight);
    }
    if (!m_texture)
        throw CommandFailure(std::string("cannot open a window: ") + SDL_GetError());
    // This also brings the mouse's positions, and with them a finger's, down to the phone's pixels.
    SDL_RenderSetLogicalSize(m_renderer.get(), kScreenWidth, kScreenHeight);
}

void HostWindow::Run() {
    m_phone = Connection::ToPhone();
    SDL_StartTextInput();
    // Ends at Close, or when SDL can no longer wait for events.
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != kCloseEvent;)
        Handle(event);
}

void HostWindow::Display(const Frame& frame) {
    const std::lock_guard lock(m_mutex);
    if (frame == m_frame)
        return;
    m_frame = frame;
    // One event is enough for all frames that come before the next Present: if three arrive, the
    // first pushes it and the last is shown.
    if (!std::exchange(m_frameIsNew, true))
        Push(kFrameEvent);
}

void HostWindow::Close() {
    Push(kCloseEvent);
}

void HostWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            Pen(event.button.state == SDL_PRESSED ? WM_LBUTTONDOWN : WM_LBUTTONUP, event.button.x, event.button.y);
        break;
    case SDL_MOUSEMOTION:
        // m_pen has a value only while the button is down, so a hovering mouse sends nothing. At
        // factor 3, nine host pixels share one phone pixel, and moves among them are dropped.
        if (m_pen && m_pen != POINT{event.motion.x, event.motion.y})
            Pen(WM_MOUSEMOVE, event.motion.x, event.motion.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(event.key);
        break;
    case SDL_TEXTINPUT:
        m_phone.Send({.op = Op::Type, .data = PackArray(ToUtf16(event.text.text))});
        break;
    case SDL_WINDOWEVENT:
        // The window's content may be lost, so the last frame is drawn again even if it is not
        // new.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Present();
        break;
    case kFrameEvent:
        Present();
        break;
    case SDL_QUIT:
        // Only asks the phone to stop. The loop goes on until Close is called.
        m_phone.Send({.op = Op::Stop});
        break;
    }
}

void HostWindow::Pen(UINT message, int x, int y) {
    m_pen = message == WM_LBUTTONUP ? std::nullopt : std::optional(POINT{x, y});
    m_phone.Send({.op = Op::Pen, .code = message, .lParam = MAKELONG(x, y)});
}

void HostWindow::Key(const SDL_KeyboardEvent& event) {
    const bool pressed = event.state == SDL_PRESSED;
    // Repeats of a held key are passed on as further key-downs. F3 asks for help once for each
    // press, however long it is held.
    if (const auto key = PhoneKey(event.keysym.sym))
        m_phone.Send({.op = Op::Key, .code = pressed ? WM_KEYDOWN : WM_KEYUP, .wParam = *key});
    else if (event.keysym.sym == SDLK_F3 && pressed && !event.repeat)
        m_phone.Send({.op = Op::Help});
}

void HostWindow::Present() {
    {
        const std::lock_guard lock(m_mutex);
        SDL_UpdateTexture(m_texture, nullptr, m_frame.data(), kScreenWidth * sizeof(WORD));
        // Cleared under the same lock as the upload. Otherwise a frame stored in between would
        // push no event and stay unseen. Drawing happens after the lock, so it does not hold up
        // Display.
        m_frameIsNew = false;
    }
    SDL_RenderCopy(m_renderer.get(), m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer.get());
}
