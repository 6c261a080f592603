#pragma once

// The requests of the network-location driver, byte for byte. A text ends at its first 0 unit or with its field.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/base/Text.h"

namespace cll {

inline constexpr std::u16string_view kDeviceName = u"CLL0:";
inline constexpr DWORD kVersion = 3;

/// The control codes. Each provider names its own for the poll.
inline constexpr DWORD kListProviders = 0;
inline constexpr DWORD kReverseGeocode = 5;

/// Puts as much of the text as fits into a zeroed field. One that fills the field has no terminator.
inline void FillField(std::span<WCHAR> field, std::u16string_view text) {
    std::ranges::copy(CutText(text, field.size()), field.begin());
}

/// A value that counts only when its flag is set.
template <typename Value>
struct Flagged {
    BYTE present;
    BYTE padding[sizeof(Value) - 1];
    Value value;

    static constexpr Flagged Of(Value value) { return {.present = 1, .value = value}; }
};

/// Asks for the list of providers, or polls one.
struct ProviderRequest {
    DWORD version = kVersion;
    DWORD size = sizeof(ProviderRequest);
    DWORD reserved = 0;
    WCHAR application[64]{};
};
static_assert(sizeof(ProviderRequest) == 140);

struct ProviderRecord {
    WCHAR name[16];
    LONG accuracy;
    LONG power;
    LONG cost;
    std::array<BYTE, 6> features;
    BYTE padding[2];
    DWORD pollCode;
};
static_assert(sizeof(ProviderRecord) == 56);

struct ProviderListReply {
    BYTE reserved[8];
    LONG count;
    ProviderRecord providers[8];
};
static_assert(sizeof(ProviderListReply) == 460);

enum class ProviderIndex : DWORD { Gps, Network, CellId, Wifi };

inline constexpr std::u16string_view kGps = u"gps";
inline constexpr std::u16string_view kNetwork = u"network";
inline constexpr std::u16string_view kCellId = u"cellid";
inline constexpr std::u16string_view kWifi = u"wifi";

struct LocationRecord {
    ProviderIndex provider;
    LONG time;
    BYTE extrasFlag;
    BYTE reserved1[7];
    DWORD gpsDetail;
    Flagged<float> latitude;
    Flagged<float> longitude;
    Flagged<float> altitude;
    Flagged<LONG> speed;
    BYTE reserved2[8];
    Flagged<LONG> accuracy;
    BYTE reserved3[8];
};
static_assert(sizeof(LocationRecord) == 76);
static_assert(offsetof(LocationRecord, latitude) == 20 && offsetof(LocationRecord, accuracy) == 60);

inline constexpr DWORD kGoodReply = 3;

enum class PollKind : DWORD { Location = 0, NoLocation = 4, Disabled = 5, AlsoDisabled = 6, Unanswered = 10 };

struct PollReply {
    DWORD status;
    DWORD reserved;
    PollKind kind;
    LocationRecord location;
};
static_assert(sizeof(PollReply) == 88);

struct GeocodeRequest {
    DWORD version = kVersion;
    DWORD size = sizeof(GeocodeRequest);
    float latitude = 0;
    float longitude = 0;
    DWORD reserved = 0;
    LONG maxAddresses = 0;
    DWORD timeout = 0;
    WCHAR locale[12]{};
    WCHAR application[64]{};
};
static_assert(sizeof(GeocodeRequest) == 180);

struct AddressRecord {
    Flagged<double> latitude;
    Flagged<double> longitude;
    WCHAR lines[8][64];
    WCHAR adminArea[16];
    WCHAR texts2To4[3][16];
    WCHAR locale[16];
    WCHAR locality[64];
    WCHAR texts6To9[4][16];
    WCHAR text10[128];
};
static_assert(sizeof(AddressRecord) == 1728);
static_assert(offsetof(AddressRecord, adminArea) == 1056 && offsetof(AddressRecord, locality) == 1216);

struct GeocodeReply {
    BYTE reserved[12];
    LONG count;
    AddressRecord addresses[16];
};
static_assert(sizeof(GeocodeReply) == 27664);

}  // namespace cll
