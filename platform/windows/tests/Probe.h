/*
 * Creates a real window whose procedure finds its way back to the C++ object through the window's
 * user data. Each message is recorded first, then offered to the test's handler, and only then
 * painted or given the default treatment. Tests read the record afterwards or steer the window
 * through the handler.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/windows/Display.h"
#include "platform/windows/Windows.h"

/// A window that notes its messages and paints itself in one colour.
class Probe {
public:
    struct Shape {
        RECT place = kWorkArea;
        COLORREF color = RGB(255, 0, 0);
        DWORD style = WS_VISIBLE;
        DWORD exStyle = 0;
        HWND parent{};
    };

    /// The name is its class and its title.
    Probe(const std::u16string& name, const Shape& shape) : color(shape.color) {
        RegisterClassW({name, Procedure});
        const RECT& place = shape.place;
        CreateWindowExW(shape.exStyle, name, name, shape.style, place.left, place.top, place.Width(), place.Height(),
                        shape.parent, 0, this);
    }
    explicit Probe(const std::u16string& name) : Probe(name, Shape{}) {}
    Probe(const Probe&) = delete;
    ~Probe() {
        // DestroyWindow sends messages too, and by now whatever the handler captured may be gone.
        handler = {};
        DestroyWindow(m_window);
    }

    operator HWND() const { return m_window; }

    /// The wParam of each such message so far.
    std::vector<WPARAM> Got(UINT message) const {
        std::vector<WPARAM> parameters;
        for (const MSG& seen : messages) {
            if (seen.message == message)
                parameters.push_back(seen.wParam);
        }
        return parameters;
    }
    bool Has(UINT message) const { return !Got(message).empty(); }

    /// Comes first; nothing leaves the message to the usual handling.
    std::function<std::optional<LRESULT>(const MSG&)> handler;
    std::vector<MSG> messages;
    COLORREF color;

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_CREATE) {
            void* probe = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
            // Must precede the lookup below, which already needs the pointer for WM_CREATE itself.
            SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<std::intptr_t>(probe));
        }
        return reinterpret_cast<Probe*>(GetWindowLongW(window, GWL_USERDATA))
            ->Handle({window, message, wParam, lParam});
    }

    LRESULT Handle(const MSG& message) {
        // Set from the message because messages arrive before CreateWindowExW returns, so a
        // handler can use the window even then.
        m_window = message.hwnd;
        messages.push_back(message);
        // An answer of 0 still counts as handled; only an empty optional goes on to painting or
        // the default.
        if (const auto result = handler ? handler(message) : std::nullopt)
            return *result;
        if (message.message != WM_PAINT)
            return DefWindowProcW(m_window, message.message, message.wParam, message.lParam);
        PAINTSTRUCT paint;
        FillSolidRect(BeginPaint(m_window, paint), GetClientRect(m_window), color);
        EndPaint(m_window, paint);
        return 0;
    }

    HWND m_window{};
};
