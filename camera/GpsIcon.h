#pragma once

#include <array>

#include "platform/graphics/Gdi.h"
#include "platform/windows/NamedObjects.h"

/// Shows the signal level that the location service publishes.
class GpsIcon {
public:
    /// The message is posted whenever the level changes.
    static RegistryNotification Watch(HWND window, UINT message);

    /// The first call loads only the icon for no signal, so as not to hold up the preview.
    void SetUp();

    /// A level that has no icon changes nothing.
    void ReadLevel();

    void Draw(HDC dc) const;

private:
    void Load(std::size_t level);

    std::array<UniqueBitmap, 7> m_icons;
    std::size_t m_level = 0;
    bool m_isSetUp = false;
};
