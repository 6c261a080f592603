#include "platform/location/Gps.h"

#include "platform/base/Errors.h"
#include "platform/base/RunOptions.h"
#include "platform/location/GpsDriver.h"
#include "platform/location/GpsdReceiver.h"
#include "platform/location/LocationDriver.h"

namespace {

class GpsdDriver final : public GpsDriver {
public:
    std::optional<GPS_DEVICE> GetState() override {
        const bool answers = bool(GpsdConnection(host::CurrentRunOptions().gpsd));
        return GPS_DEVICE{answers ? SERVICE_STATE_ON : SERVICE_STATE_OFF, std::u16string(kGpsDeviceName)};
    }

    HGPS Open() override { return std::make_shared<GpsdReceiver>(host::CurrentRunOptions().gpsd); }

    // Every use starts out knowing nothing, so there is never anything to delete.
    std::optional<std::size_t> IoControl(DWORD code, std::span<const std::byte>, std::span<std::byte>) override {
        if (code != IOCTL_GPS_DELETE_REFERENCE_DATA)
            return std::nullopt;
        return 0;
    }
};

/// The drivers are in place as soon as this library is loaded. Neither does any work before it is asked.
const struct Drivers {
    Drivers() {
        RegisterDevice(kGpsDeviceName, std::make_shared<GpsdDriver>());
        RegisterDevice(cll::kDeviceName, std::make_shared<LocationDriver>());
    }
} kDrivers;

std::shared_ptr<GpsDriver> FindDriver() {
    return std::dynamic_pointer_cast<GpsDriver>(FindDevice(kGpsDeviceName));
}

}  // namespace

std::optional<GPS_DEVICE> GPSGetDeviceState() {
    const auto driver = FindDriver();
    return driver ? driver->GetState() : std::nullopt;
}

HGPS GPSOpenDevice() {
    const auto driver = FindDriver();
    return driver ? driver->Open() : nullptr;
}

DWORD GPSGetPosition(const HGPS& device, GPS_POSITION& position, DWORD maximumAge) {
    return device ? device->GetPosition(position, maximumAge) : ERROR_INVALID_HANDLE;
}
