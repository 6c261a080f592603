#include "engine/transfer/RecordLayout.h"

#include <bit>
#include <cmath>
#include <cstddef>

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

/// The loader stores categories up to 6.
constexpr DWORD kHighestCategory = 6;
/// The editor and the loader keep no longer text.
constexpr std::size_t kLongestText = 511;
/// The writer names an embedded file with a path.
constexpr std::size_t kLongestFileName = MAX_PATH;

/// A time is taken from the clock, or from a date that the loader takes: any that the calendar holds.
bool IsTime(FILETIME time) {
    static const std::uint64_t latest = SystemTimeToFileTime({30827, 12, 0, 31, 23, 59, 59, 999})->Count();
    return time.Count() <= latest;
}

/// The loader and the editor read positions as numbers, never as "nan" or "inf".
bool IsCoordinate(double coordinate) {
    return std::isfinite(coordinate);
}

VestigaItemStruct ToFields(const RecordNumbers& numbers) {
    return {.category = static_cast<VG_CATEGORY>(numbers.category),
            .createTime = numbers.createTime,
            .modifyTime = numbers.modifyTime,
            .rating = numbers.rating,
            .latitude = numbers.latitude,
            .longitude = numbers.longitude,
            .cellLatitude = numbers.cellLatitude,
            .cellLongitude = numbers.cellLongitude};
}

bool HasWritableNumbers(const VestigaItemStruct& fields) {
    return static_cast<DWORD>(fields.category) <= kHighestCategory && IsTime(fields.createTime) &&
           IsTime(fields.modifyTime) && IsCoordinate(fields.latitude) && IsCoordinate(fields.longitude) &&
           IsCoordinate(fields.cellLatitude) && IsCoordinate(fields.cellLongitude);
}

/// A name that the reader unpacks a file under.
bool IsFileName(std::u16string_view path) {
    const std::u16string_view unpacked = PathFileName(path);
    return !unpacked.empty() && unpacked != u"." && unpacked != u"..";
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
    const auto size = at.Get<DWORD>();
    if (!size || !IsFileName(name))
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
    RecordNumbers numbers{};
    if (!at.Read(&numbers, sizeof numbers))
        return std::nullopt;
    RecordLayout record;
    record.numbers = ToFields(numbers);
    if (!HasWritableNumbers(record.numbers) || !record.ReadRest(at))
        return std::nullopt;
    return record;
}

std::size_t RecordLayout::FindBeginning(std::span<const BYTE> bytes) {
    static_assert(kHighestCategory <= 0xFF && std::endian::native == std::endian::little);
    // A category is one low byte and three zeros: a byte that is not zero rules out the offsets that would hold it
    // among their three, so most offsets are passed over unread.
    std::size_t at = 0;
    while (at + sizeof(DWORD) <= bytes.size()) {
        if (bytes[at + 3] != 0)
            at += 3;
        else if (bytes[at + 2] != 0)
            at += 2;
        else if (bytes[at + 1] != 0)
            at += 1;
        else if (bytes[at] <= kHighestCategory)
            return at;
        else
            at += 1;
    }
    return std::max(at, bytes.size() - std::min(bytes.size(), sizeof(DWORD) - 1));
}

bool RecordLayout::ReadRest(FileCursor& at) {
    return ReadText(at, kLongestText, name) && !name.empty() && ReadText(at, kLongestText, phone) &&
           ReadText(at, kLongestText, address) && ReadText(at, kLongestText, note) && ReadFile(at, photo) &&
           ReadFile(at, voice);
}
