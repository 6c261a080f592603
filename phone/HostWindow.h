#pragma once

#include <mutex>

#include <SDL.h>

#include "platform/windows/Connection.h"
#include "platform/windows/SharedMemory.h"

/// The display, the pen and the keys on the host's desktop. It is a client of the phone, as a command is.
class HostWindow {
public:
    /// Without a scale it suits the host's screen. Throws CommandFailure when there is no display.
    explicit HostWindow(std::optional<int> scale);

    /// On the main thread, until Close is called. Closing the window only asks the phone to stop.
    void Run();

    /// From any thread.
    void Display(const wire::Frame& frame);
    void Close();

private:
    struct Video {
        Video();
        ~Video() { SDL_Quit(); }
    };

    void Handle(const SDL_Event& event);
    void Pen(UINT message, int x, int y);
    void Key(const SDL_KeyboardEvent& event);
    void Present();

    Video m_video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> m_window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> m_renderer{nullptr, SDL_DestroyRenderer};
    SDL_Texture* m_texture = nullptr;  ///< owned by the renderer
    wire::Connection m_phone;
    std::optional<POINT> m_pen;

    std::mutex m_mutex;
    wire::Frame m_frame{};
    bool m_frameIsNew = false;
};
