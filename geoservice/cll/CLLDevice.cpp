#include "geoservice/cll/CLLDevice.h"

#include <algorithm>

namespace {

/// The records that a reply counts, as far as it has room for them.
template <typename Record, std::size_t kRoom>
std::span<const Record> Counted(const Record (&records)[kRoom], LONG count) {
    return {records, std::size_t(std::clamp<LONG>(count, 0, kRoom))};
}

template <typename Result, typename Value>
std::optional<Result> IfPresent(const cll::Flagged<Value>& field) {
    return field.present ? std::optional(Result(field.value)) : std::nullopt;
}

cll::ProviderRequest MakeProviderRequest(std::u16string_view application) {
    cll::ProviderRequest request;
    cll::FillField(request.application, application);
    return request;
}

std::u16string_view ProviderName(cll::ProviderIndex index) {
    constexpr std::array kNames{cll::kGps, cll::kNetwork, cll::kCellId, cll::kWifi};
    return std::size_t(index) < kNames.size() ? kNames[std::size_t(index)] : u"";
}

CLLAddress ToAddress(const cll::AddressRecord& record) {
    CLLAddress address{.latitude = IfPresent<double>(record.latitude),
                       .longitude = IfPresent<double>(record.longitude),
                       .adminArea = std::u16string(FieldText(record.adminArea)),
                       .locale = std::u16string(FieldText(record.locale)),
                       .locality = std::u16string(FieldText(record.locality))};
    for (const auto& line : record.lines)
        if (const auto text = FieldText(line); !text.empty())
            address.lines.emplace_back(text);
    for (const auto& text : record.texts2To4)
        address.otherTexts.emplace_back(FieldText(text));
    for (const auto& text : record.texts6To9)
        address.otherTexts.emplace_back(FieldText(text));
    address.otherTexts.emplace_back(FieldText(record.text10));
    return address;
}

}  // namespace

std::shared_ptr<const CLLDevice> CLLDevice::Get() {
    static const auto device = std::make_shared<const CLLDevice>();
    return device;
}

std::optional<std::size_t> CLLDevice::Send(DWORD code, const auto& request, auto& reply) const {
    return DeviceIoControl(m_driver, code, std::as_bytes(std::span(&request, 1)),
                           std::as_writable_bytes(std::span(&reply, 1)));
}

std::vector<cll::ProviderRecord> CLLDevice::ListProviders(std::u16string_view application) const {
    cll::ProviderListReply reply{};
    if (!Send(cll::kListProviders, MakeProviderRequest(application), reply))
        return {};
    const auto providers = Counted(reply.providers, reply.count);
    return {providers.begin(), providers.end()};
}

std::optional<cll::PollReply> CLLDevice::Poll(DWORD pollCode, std::u16string_view application) const {
    cll::PollReply reply{.kind = cll::PollKind::Unanswered};
    if (Send(pollCode, MakeProviderRequest(application), reply) != sizeof reply)
        return std::nullopt;
    return reply;
}

std::optional<std::vector<CLLAddress>> CLLDevice::ReverseGeocode(const cll::GeocodeRequest& request) const {
    cll::GeocodeReply reply{};
    if (!Send(cll::kReverseGeocode, request, reply))
        return std::nullopt;
    std::vector<CLLAddress> addresses;
    for (const cll::AddressRecord& record : Counted(reply.addresses, reply.count))
        addresses.push_back(ToAddress(record));
    return addresses;
}

CLLLocation ToLocation(const cll::LocationRecord& record) {
    constexpr std::int64_t kMillisecondsFrom1601To1970 = 11'644'473'600'000;
    return {.accuracy = IfPresent<float>(record.accuracy),
            .altitude = IfPresent<double>(record.altitude),
            .latitude = IfPresent<double>(record.latitude).value_or(0),
            .longitude = IfPresent<double>(record.longitude).value_or(0),
            .provider = std::u16string(ProviderName(record.provider)),
            .speed = IfPresent<float>(record.speed),
            .time = record.time + kMillisecondsFrom1601To1970};
}
