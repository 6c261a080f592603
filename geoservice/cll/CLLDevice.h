#pragma once

#include <memory>
#include <vector>

#include "geoservice/cll/CLLAddress.h"
#include "geoservice/cll/CLLLocation.h"
#include "platform/base/Files.h"
#include "platform/location/LocationProtocol.h"

/// The process's handle to the location driver, and its three requests. They may overlap.
class CLLDevice {
public:
    /// Opened on first use. If that fails, so does every request.
    static std::shared_ptr<const CLLDevice> Get();

    /// Empty when the request fails.
    std::vector<cll::ProviderRecord> ListProviders(std::u16string_view application) const;

    std::optional<cll::PollReply> Poll(DWORD pollCode, std::u16string_view application) const;
    std::optional<std::vector<CLLAddress>> ReverseGeocode(const cll::GeocodeRequest& request) const;

private:
    std::optional<std::size_t> Send(DWORD code, const auto& request, auto& reply) const;

    const File m_driver = CreateFileW(cll::kDeviceName, FileAccess::Read, OPEN_EXISTING);
};

/// All of the record but its extras, which depend on the provider that was polled.
CLLLocation ToLocation(const cll::LocationRecord& record);
