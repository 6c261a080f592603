#pragma once

#include "phone/Desktop.h"
#include "phone/Furniture.h"

/// Makes the frame buffer from the windows, and knows what the display shows.
class Compositor {
public:
    /// What there is to see besides the windows.
    struct Scene {
        TitleBar titleBar;
        ButtonState journalButton = ButtonState::Absent;
        std::optional<ProcessId> overlayOwner;
    };

    Compositor(Desktop& desktop, wire::ScreenMemory& memory) : m_desktop(desktop), m_memory(memory) {}

    void Compose(const Scene& scene);
    void TakeShadowFrame() { m_shadow = m_memory.shadowBuffer; }

    const wire::Frame& Composed() const { return m_composed; }
    const wire::Frame& Shadow() const { return m_shadow; }

private:
    void UpdateBackdrop(const Scene& scene);
    void Lay(TopWindow& window, const Scene& scene);
    void Copy(const TopWindow& window, const RECT& area, bool withOverlay);
    void LayDialog(const TopWindow& dialog, const RECT& area);
    void CastShadow(const RECT& area);

    Desktop& m_desktop;
    wire::ScreenMemory& m_memory;
    wire::Frame m_composed{};
    wire::Frame m_shadow{};
    const wire::Frame* m_overlay = nullptr;

    wire::Frame m_backdrop{};  ///< the title bar and the idle screen, drawn again only when they change
    std::optional<std::pair<TitleBar, ButtonState>> m_backdropShows;
};
