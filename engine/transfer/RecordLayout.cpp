#include "engine/transfer/RecordLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>

#include "platform/base/Text.h"

namespace {

/// The numbers with which a record begins, as they lie in the file.
struct RecordNumbers {
    DWORD category;
    FILETIME createTime, modifyTime;
    DWORD rating;
    double latitude, longitude, cellLatitude, cellLongitude;
};
static_assert(sizeof(RecordNumbers) == 56 && offsetof(RecordNumbers, modifyTime) == 12 &&
              offsetof(RecordNumbers, latitude) == 24);

/// The numbers and the count of the name that follows them.
using RecordHead = std::array<BYTE, sizeof(RecordNumbers) + sizeof(DWORD)>;

/// The loader stores categories up to 6.
constexpr DWORD kHighestCategory = 6;
/// The editor and the loader keep no longer text.
constexpr std::size_t kLongestText = 511;
/// The writer names an embedded file with a path.
constexpr std::size_t kLongestFileName = MAX_PATH;
/// No field that a journal writes lies in so many zeros: only a bad sector leaves them.
constexpr std::size_t kZeroedLength = 64;

/// Both times come from the clock when a place is stored, or from a date that the loader takes.
bool IsTime(FILETIME time) {
    static const std::uint64_t earliest = SystemTimeToFileTime({kEarliestYear, 1, 0, 1})->Count(),
                               end = SystemTimeToFileTime({kLatestYear + 1, 1, 0, 1})->Count();
    return time.Count() >= earliest && time.Count() < end;
}

bool HasWritableNumbers(const VestigaItemStruct& fields) {
    return static_cast<DWORD>(fields.category) <= kHighestCategory && IsTime(fields.createTime) &&
           IsTime(fields.modifyTime) && std::isfinite(fields.latitude) && std::isfinite(fields.longitude) &&
           std::isfinite(fields.cellLatitude) && std::isfinite(fields.cellLongitude);
}

VestigaItemStruct ToFields(const RecordHead& head) {
    RecordNumbers numbers{};
    std::memcpy(&numbers, head.data(), sizeof numbers);
    return {.category = static_cast<VG_CATEGORY>(numbers.category),
            .createTime = numbers.createTime,
            .modifyTime = numbers.modifyTime,
            .rating = numbers.rating,
            .latitude = numbers.latitude,
            .longitude = numbers.longitude,
            .cellLatitude = numbers.cellLatitude,
            .cellLongitude = numbers.cellLongitude};
}

/// Whether zeros begin among the numbers and run on over the name's count, after numbers that a journal writes: a bad
/// sector that begins in this record. Zeros that begin before it may as well have covered the end of the one before.
bool BeginsZeroed(const RecordHead& head, BYTE before, const VestigaItemStruct& fields) {
    const auto lastValue = std::find_if(head.rbegin(), head.rend(), [](BYTE byte) { return byte != 0; });
    const auto zerosFrom = static_cast<std::size_t>(head.rend() - lastValue);
    if (zerosFrom > sizeof(RecordNumbers) || (zerosFrom == 0 && before == 0))
        return false;
    // A time that the zeros cover, wholly or in part, is no sign against the record; one before them must be a time.
    const auto timeOrZeroed = [&](FILETIME time, std::size_t offset) {
        return IsTime(time) || offset + sizeof time > zerosFrom;
    };
    return static_cast<DWORD>(fields.category) <= kHighestCategory &&
           timeOrZeroed(fields.createTime, offsetof(RecordNumbers, createTime)) &&
           timeOrZeroed(fields.modifyTime, offsetof(RecordNumbers, modifyTime)) && std::isfinite(fields.latitude) &&
           std::isfinite(fields.longitude) && std::isfinite(fields.cellLatitude) && std::isfinite(fields.cellLongitude);
}

/// Whether the bytes just before the cursor are zeros of a bad sector. The cursor stays.
bool FollowsZeros(FileCursor& at) {
    const std::uint64_t start = at.Position();
    if (start < kZeroedLength)
        return false;
    std::array<BYTE, kZeroedLength> bytes{};
    at.MoveTo(start - kZeroedLength);
    const bool zeros = at.Read(bytes.data(), bytes.size()) && std::ranges::count(bytes, 0) == std::ssize(bytes);
    at.MoveTo(start);
    return zeros;
}

/// A counted text as a journal writes it: the count 0 alone, or units that end with their NUL and hold no other.
bool ReadText(FileCursor& at, std::size_t longest, std::u16string& text) {
    const auto count = at.Get<DWORD>();
    if (!count || *count == 1 || *count > longest + 1)
        return false;
    text.assign(*count, u'\0');
    if (*count == 0)
        return true;
    if (!at.Read(text.data(), text.size() * sizeof(WCHAR)) || text.find(u'\0') != text.size() - 1)
        return false;
    text.pop_back();
    return true;
}

/// A name, its file's size and that many bytes, which are skipped; or the count 0 alone, for no file.
bool ReadFile(FileCursor& at, std::optional<EmbeddedFile>& file) {
    std::u16string name;
    if (!ReadText(at, kLongestFileName, name))
        return false;
    if (name.empty())
        return true;
    const std::u16string_view unpacked = PathFileName(name);
    const auto size = at.Get<DWORD>();
    if (!size || unpacked.empty() || unpacked == u"." || unpacked == u"..")
        return false;
    file = EmbeddedFile{std::move(name), at.Position(), *size};
    return at.Skip(*size);
}

}  // namespace

bool RecordLayout::IsWritable(const VestigaItemStruct& fields) {
    const auto fits = [](LPCWSTR text) { return TextOrEmpty(text).size() <= kLongestText; };
    return HasWritableNumbers(fields) && !TextOrEmpty(fields.name).empty() && fits(fields.name) && fits(fields.phone) &&
           fits(fields.address) && fits(fields.note);
}

std::optional<RecordLayout> RecordLayout::Read(FileCursor& at) {
    // A category of 0 where the zeros of a bad sector end may have been any other.
    const bool zerosBefore = FollowsZeros(at);
    RecordHead head{};
    if (!at.Read(head.data(), sizeof(RecordNumbers)))
        return std::nullopt;
    RecordLayout record;
    record.numbers = ToFields(head);
    if (!HasWritableNumbers(record.numbers) || (record.numbers.category == 0 && zerosBefore) || !record.ReadRest(at))
        return std::nullopt;
    return record;
}

bool RecordLayout::ReadRest(FileCursor& at) {
    return ReadText(at, kLongestText, name) && !name.empty() && ReadText(at, kLongestText, phone) &&
           ReadText(at, kLongestText, address) && ReadText(at, kLongestText, note) && ReadFile(at, photo) &&
           ReadFile(at, voice);
}

bool RecordLayout::BeginsAt(FileCursor& at) {
    const std::uint64_t start = at.Position();
    BYTE before = 0;
    RecordHead head{};
    bool begins = false;
    at.MoveTo(start - 1);
    if (at.Read(&before, sizeof before) && at.Read(head.data(), head.size())) {
        const VestigaItemStruct fields = ToFields(head);
        at.MoveTo(start + sizeof(RecordNumbers));
        begins = HasWritableNumbers(fields) || BeginsZeroed(head, before, fields) || RecordLayout().ReadRest(at);
    }
    at.MoveTo(start);
    return begins;
}
