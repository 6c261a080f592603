#pragma once

#include <mutex>

#include "platform/base/StreamDevice.h"
#include "platform/location/Gazetteer.h"
#include "platform/location/LocationProtocol.h"

/// The network-location driver. Its one provider gives the position that the phone was started with, and an address is
/// that of the nearest town.
class LocationDriver final : public StreamDevice {
public:
    std::optional<std::size_t> IoControl(DWORD code, std::span<const std::byte> input,
                                         std::span<std::byte> output) override;

private:
    cll::GeocodeReply ReverseGeocode(const cll::GeocodeRequest& request);

    std::once_flag m_firstLookup;
    std::optional<Gazetteer> m_gazetteer;
};
