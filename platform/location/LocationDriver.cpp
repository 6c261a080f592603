/*
 * Answers three control codes, each through Serve, which checks the raw request, copies it into a
 * struct and copies the reply struct back out. The position comes from the run options at each
 * poll; addresses come from a gazetteer that is loaded once and then shared by later lookups.
 */
#include "platform/location/LocationDriver.h"

#include <cstring>

#include "platform/base/RunOptions.h"

namespace {

// Goes out in the provider list and comes back as a control code, so it must differ from
// kListProviders and kReverseGeocode.
constexpr DWORD kPollNetwork = 2;
constexpr double kFarthestTownMetres = 50'000;

cll::ProviderListReply ListProviders(const cll::ProviderRequest&) {
    cll::ProviderListReply reply{.count = 1};
    cll::FillField(reply.providers[0].name, cll::kNetwork);
    reply.providers[0].pollCode = kPollNetwork;
    return reply;
}

cll::PollReply PollNetwork(const cll::ProviderRequest&) {
    const auto position = host::CurrentRunOptions().position;
    // Having no position is still a good reply; only its kind tells the caller.
    if (!position)
        return {.status = cll::kGoodReply, .kind = cll::PollKind::NoLocation};
    return {.status = cll::kGoodReply,
            .kind = cll::PollKind::Location,
            .location = {.provider = cll::ProviderIndex::Network,
                         .latitude = cll::Flagged<float>::Of(float(position->latitude)),
                         .longitude = cll::Flagged<float>::Of(float(position->longitude))}};
}

/// Refuses a request of another size or version, and one whose reply has no room.
template <typename Request>
std::optional<std::size_t> Serve(std::span<const std::byte> input, std::span<std::byte> output, auto answer) {
    Request request;
    // sizeof does not evaluate the call, so nothing is looked up before the request has passed its
    // checks.
    if (input.size() != sizeof request || output.size() < sizeof answer(request))
        return std::nullopt;
    // The caller's bytes need not be aligned for the struct, hence a copy and no cast.
    std::memcpy(&request, input.data(), sizeof request);
    if (request.version != cll::kVersion || request.size != sizeof request)
        return std::nullopt;
    const auto reply = answer(request);
    std::memcpy(output.data(), &reply, sizeof reply);
    return sizeof reply;
}

}  // namespace

std::optional<std::size_t> LocationDriver::IoControl(DWORD code, std::span<const std::byte> input,
                                                     std::span<std::byte> output) {
    switch (code) {
    case cll::kListProviders:
        return Serve<cll::ProviderRequest>(input, output, ListProviders);
    case kPollNetwork:
        return Serve<cll::ProviderRequest>(input, output, PollNetwork);
    case cll::kReverseGeocode:
        return Serve<cll::GeocodeRequest>(input, output, [&](const auto& request) { return ReverseGeocode(request); });
    default:
        return std::nullopt;
    }
}

cll::GeocodeReply LocationDriver::ReverseGeocode(const cll::GeocodeRequest& request) {
    // The town files are read at the first lookup only. Threads that arrive meanwhile wait here
    // until the gazetteer is complete.
    std::call_once(m_firstLookup, [&] { m_gazetteer.emplace(VESTIGA_GEONAMES_DIR); });

    cll::GeocodeReply reply{};
    const auto place = m_gazetteer->Nearest(request.latitude, request.longitude, kFarthestTownMetres);
    // One address at most, however many are asked for. With none, count stays 0 and the reply
    // keeps its full size.
    if (place && request.maxAddresses > 0) {
        cll::AddressRecord& address = reply.addresses[reply.count++];
        address.latitude = cll::Flagged<double>::Of(place->latitude);
        address.longitude = cll::Flagged<double>::Of(place->longitude);
        // The field holds 16 units: "North Rhine-Westphalia" is cut to "North Rhine-West", without
        // a terminator.
        cll::FillField(address.adminArea, ToUtf16(place->region));
        cll::FillField(address.locality, ToUtf16(place->town));
    }
    return reply;
}
