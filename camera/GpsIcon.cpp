#include "camera/GpsIcon.h"

#include <utility>

#include "camera/CamLog.h"
#include "platform/windows/Display.h"

namespace {

constexpr WCHAR kServiceKey[] = u"SOFTWARE\\Velmo\\VelmoGeoservice";
constexpr WCHAR kLevelValue[] = u"GPSSignalStrength";
constexpr RECT kPlace = RECT::At(8, 246, 32, 44);
constexpr RECT kSeparator{45, 250, 46, 286};
constexpr COLORREF kSeparatorColor = 0xCCCCCC;

}  // namespace

RegistryNotification GpsIcon::Watch(HWND window, UINT message) {
    auto notification = RegistryNotifyWindow(HKEY_LOCAL_MACHINE, kServiceKey, kLevelValue, window, message, 0);
    if (!notification)
        CamLog(u": Register GPSSignal Notify failed");
    return notification;
}

void GpsIcon::SetUp() {
    if (!std::exchange(m_isSetUp, true)) {
        Load(0);
        return;
    }
    for (std::size_t level = 1; level < m_icons.size(); ++level)
        Load(level);
    ReadLevel();
}

void GpsIcon::ReadLevel() {
    const auto level = RegistryGetDWORD(HKEY_LOCAL_MACHINE, kServiceKey, kLevelValue);
    if (level && *level < m_icons.size())
        m_level = *level;
}

void GpsIcon::Draw(HDC dc) const {
    if (!m_isSetUp)
        return;
    TransparentImage(dc, kPlace, m_icons[m_level].get(), {0, 0, kPlace.Width(), kPlace.Height()},
                     FromRgb565(kOverlayKey));
    if (!FillSolidRect(dc, kSeparator, kSeparatorColor))
        CamLog(u"Fail Draw line");
}

void GpsIcon::Load(std::size_t level) {
    m_icons[level].reset(SHLoadDIBitmap(Format(u"\\windows\\vg_gps_0%d.bmp", level)));
}
