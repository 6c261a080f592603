#include "geoservice/cll/CLLLocationProvider.h"

#include <algorithm>

#include "geoservice/cll/CLLDevice.h"

namespace {

// The keys and values of the extras are the outside service's.
enum ExtrasKey { kPollOutcome = 1, kAvailability, kThirdStatus, kGpsDetail, kSource, kFlag };
enum PollOutcome { kNoComplaint = 0, kNoLocation = 1, kBadReply = 4 };
enum Availability { kUsual = 2, kUnavailableForNow = 3 };
enum Source { kFromGps = 5, kFromNetwork, kFromCellId, kFromWifi };
enum Flag { kFlagSet = 10, kFlagClear };

constexpr int kReportsAvailability = 2;

PollOutcome OutcomeOf(const std::optional<cll::PollReply>& reply) {
    if (!reply)
        return kNoComplaint;
    if (reply->status != cll::kGoodReply)
        return kBadReply;
    return reply->kind == cll::PollKind::Location ? kNoComplaint : kNoLocation;
}

}  // namespace

bool CLLLocationProvider::Subscription::IsDue(const CLLLocation& location, FILETIME now) const {
    const double moved =
        GreatCircleDistance(location.latitude, location.longitude, lastLocation.latitude, lastLocation.longitude);
    return moved >= minMetres && now.Count() >= lastTime.Count() + minMilliseconds * FILETIME::kPerMillisecond;
}

CLLLocationProvider::CLLLocationProvider(const cll::ProviderRecord& record)
    : m_record(record),
      m_name(FieldText(record.name)),
      m_status{{kPollOutcome, 0}, {kThirdStatus, 0}, {kGpsDetail, 0}} {
    if (HasFeature(kReportsAvailability))
        m_status.emplace_back(kAvailability, 0);
}

bool CLLLocationProvider::MeetsCriteria(const CLLCriteria& criteria) const {
    return GetPowerRequirement() >= criteria.power && GetAccuracy() <= criteria.accuracy &&
           (!criteria.requiresFeature4 || HasFeature(4)) && (!criteria.requiresFeature5 || HasFeature(5)) &&
           (!criteria.requiresFeature6 || HasFeature(6));
}

bool CLLLocationProvider::IsEnabled() const {
    const std::lock_guard lock(m_mutex);
    return m_enabled;
}

void CLLLocationProvider::SetEnabled(bool enabled) {
    const std::lock_guard lock(m_mutex);
    if (std::exchange(m_enabled, enabled) == enabled)
        return;
    for (const Subscription& subscription : m_subscriptions) {
        m_deliveries.Start(subscription.listener, [listener = subscription.listener, name = m_name, enabled] {
            if (enabled)
                listener->OnProviderEnabled(name);
            else
                listener->OnProviderDisabled(name);
        });
    }
}

std::optional<CLLLocation> CLLLocationProvider::GetLastLocation() const {
    const std::lock_guard lock(m_mutex);
    return m_hasLocation ? std::optional(m_location) : std::nullopt;
}

void CLLLocationProvider::SetLocation(const CLLLocation& location) {
    const std::lock_guard lock(m_mutex);
    if (location.latitude == m_location.latitude && location.longitude == m_location.longitude)
        return;
    m_location = location;
    m_hasLocation = true;

    const FILETIME now = GetSystemTimeAsFileTime();
    for (Subscription& subscription : m_subscriptions) {
        if (!subscription.IsDue(location, now))
            continue;
        DeliverLocation(*subscription.listener);
        subscription.lastTime = now;
        subscription.lastLocation = location;
    }
}

CLLExtras CLLLocationProvider::GetStatusExtras() const {
    const std::lock_guard lock(m_mutex);
    return m_status;
}

void CLLLocationProvider::SetStatusExtras(const CLLExtras& extras) {
    const std::lock_guard lock(m_mutex);
    for (const auto& [key, value] : extras)
        if (const auto status = std::ranges::find(m_status, key, &CLLExtras::value_type::first);
            status != m_status.end())
            status->second = value;
    m_location.extras = extras;
}

void CLLLocationProvider::ApplyPoll(const std::optional<cll::PollReply>& reply) {
    using enum cll::PollKind;
    const cll::PollKind kind = reply && reply->status == cll::kGoodReply ? reply->kind : Unanswered;

    CLLExtras extras;
    if (kind == Location) {
        CLLLocation location = ToLocation(reply->location);
        location.extras = extras = LocationExtras(reply->location);
        SetEnabled(true);
        SetLocation(location);
    } else if (kind == Disabled || kind == AlsoDisabled) {
        SetEnabled(false);
    }

    extras.emplace_back(kPollOutcome, OutcomeOf(reply));
    if (HasFeature(kReportsAvailability))
        extras.emplace_back(kAvailability, kind == NoLocation ? kUnavailableForNow : kUsual);
    SetStatusExtras(extras);
}

bool CLLLocationProvider::AddListener(int minMilliseconds, float minMetres, CLLLocationListener& listener) {
    if (minMilliseconds < 0 || minMetres < 0)
        return false;
    const std::lock_guard lock(m_mutex);
    m_subscriptions.push_back({&listener, minMilliseconds, minMetres, GetSystemTimeAsFileTime(), m_location});
    if (m_hasLocation && (minMilliseconds == 0 || minMetres == 0))
        DeliverLocation(listener);
    return true;
}

int CLLLocationProvider::RemoveListener(CLLLocationListener& listener) {
    std::unique_lock lock(m_mutex);
    std::erase_if(m_subscriptions, [&](const Subscription& each) { return each.listener == &listener; });
    const int left = int(m_subscriptions.size());
    lock.unlock();

    m_deliveries.WaitFor(&listener);
    return left;
}

bool CLLLocationProvider::HasListeners() const {
    const std::lock_guard lock(m_mutex);
    return !m_subscriptions.empty();
}

CLLExtras CLLLocationProvider::LocationExtras(const cll::LocationRecord& record) const {
    const std::pair flag{kFlag, record.extrasFlag ? kFlagSet : kFlagClear};
    if (m_name == cll::kNetwork)
        return {flag, {kSource, kFromNetwork}, {kFlag, kFlagSet}};
    if (m_name == cll::kGps)
        return {flag, {kSource, kFromGps}, {kGpsDetail, record.gpsDetail}};
    if (m_name == cll::kCellId)
        return {flag, {kSource, kFromCellId}};
    if (m_name == cll::kWifi)
        return {flag, {kSource, kFromWifi}};
    return {flag};
}

void CLLLocationProvider::DeliverLocation(CLLLocationListener& listener) {
    m_deliveries.Start(&listener, [&listener, location = m_location] { listener.OnLocationChanged(location); });
}
