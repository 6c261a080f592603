#include "engine/transfer/RecordLayout.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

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
static_assert((kLongestText + 1) * sizeof(WCHAR) <= FileCursor::kBlockSize &&
                  (kLongestFileName + 1) * sizeof(WCHAR) <= FileCursor::kBlockSize,
              "a text is looked at within the cursor's block");

/// A time is taken from the clock, or from a date that the loader takes: any that the calendar holds.
const std::uint64_t kLatestTime = SystemTimeToFileTime({30827, 12, 0, 31, 23, 59, 59, 999})->Count();
bool IsTime(FILETIME time) {
    return time.Count() <= kLatestTime;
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

/// The numbers as a journal stores them, or as they lie in the file.
template <typename Numbers>
bool HasWritableNumbers(const Numbers& fields) {
    return static_cast<DWORD>(fields.category) <= kHighestCategory && IsTime(fields.createTime) &&
           IsTime(fields.modifyTime) && IsCoordinate(fields.latitude) && IsCoordinate(fields.longitude) &&
           IsCoordinate(fields.cellLatitude) && IsCoordinate(fields.cellLongitude);
}

/// A name that the reader unpacks a file under.
bool IsFileName(std::u16string_view path) {
    const std::u16string_view unpacked = PathFileName(path);
    return !unpacked.empty() && unpacked != u"." && unpacked != u"..";
}

/// Stands for the texts and files of a record that a reading does not keep.
struct Unkept {};

void Keep(std::u16string& text, std::span<const BYTE> units) {
    text.resize(units.size() / sizeof(WCHAR));
    if (!units.empty())
        std::memcpy(text.data(), units.data(), units.size());
}
void Keep(Unkept&, std::span<const BYTE>) {}
void Keep(std::optional<EmbeddedFile>& file, std::u16string_view name, std::uint64_t offset, DWORD size) {
    file = EmbeddedFile{std::u16string(name), offset, size};
}
void Keep(Unkept&, std::u16string_view, std::uint64_t, DWORD) {}

/// An embedded file's name, which is looked at whether or not the file is kept.
struct FileName {
    std::array<WCHAR, kLongestFileName> units;
    std::size_t length = 0;
};

void Keep(FileName& name, std::span<const BYTE> units) {
    name.length = units.size() / sizeof(WCHAR);
    if (!units.empty())
        std::memcpy(name.units.data(), units.data(), units.size());
}

/// Whether the units end with their NUL and hold no other.
bool EndsAtItsOnlyNul(std::span<const BYTE> units) {
    const auto isNul = [&](std::size_t at) { return units[at] == 0 && units[at + 1] == 0; };
    for (std::size_t at = 0; at + sizeof(WCHAR) < units.size(); at += sizeof(WCHAR)) {
        if (isNul(at))
            return false;
    }
    return isNul(units.size() - sizeof(WCHAR));
}

/// Whether a text may be the count 0 alone: a place's name may not.
enum class Empty { Allowed, Refused };

/// A counted text as a journal writes it: the count 0 alone, or units that end with their NUL and hold no other. They
/// are looked at where they lie in the cursor's block.
template <typename Text>
bool ReadText(FileCursor& at, Empty empty, std::size_t longest, Text& text) {
    DWORD count = 0;
    if (!at.Read(&count, sizeof count) || count == 1 || count > longest + 1)
        return false;
    if (count == 0) {
        Keep(text, std::span<const BYTE>{});
        return empty == Empty::Allowed;
    }
    const std::size_t size = count * sizeof(WCHAR);
    const std::span<const BYTE> ahead = at.Ahead(size);
    if (ahead.size() < size || !EndsAtItsOnlyNul(ahead.first(size)))
        return false;
    Keep(text, ahead.first(size - sizeof(WCHAR)));
    return at.Skip(size);
}

/// A name, its file's size and that many bytes, which are skipped; or the count 0 alone, for no file.
template <typename Embedded>
bool ReadFile(FileCursor& at, Embedded& file) {
    FileName name;
    if (!ReadText(at, Empty::Allowed, kLongestFileName, name))
        return false;
    if (name.length == 0)
        return true;
    DWORD size = 0;
    const std::u16string_view path(name.units.data(), name.length);
    if (!at.Read(&size, sizeof size) || !IsFileName(path))
        return false;
    Keep(file, path, at.Position(), size);
    return at.Skip(size);
}

/// The texts and the files, which follow the numbers.
template <typename Text, typename Embedded>
bool ReadRest(FileCursor& at, Text& name, Text& phone, Text& address, Text& note, Embedded& photo, Embedded& voice) {
    return ReadText(at, Empty::Refused, kLongestText, name) && ReadText(at, Empty::Allowed, kLongestText, phone) &&
           ReadText(at, Empty::Allowed, kLongestText, address) && ReadText(at, Empty::Allowed, kLongestText, note) &&
           ReadFile(at, photo) && ReadFile(at, voice);
}

void Keep(VestigaItemStruct& fields, const RecordNumbers& numbers) {
    fields = ToFields(numbers);
}
void Keep(Unkept&, const RecordNumbers&) {}

/// The numbers with which a record begins, where the cursor stands, as far as a journal writes them.
template <typename Numbers>
bool ReadNumbers(FileCursor& at, Numbers& kept) {
    // Where they lie in the cursor's block, as the texts are.
    const std::span<const BYTE> ahead = at.Ahead(sizeof(RecordNumbers));
    if (ahead.size() < sizeof(RecordNumbers))
        return false;
    RecordNumbers numbers;
    std::memcpy(&numbers, ahead.data(), sizeof numbers);
    if (!HasWritableNumbers(numbers))
        return false;
    Keep(kept, numbers);
    return at.Skip(sizeof numbers);
}

/// A bit for each of the 64 bytes, set where it is zero.
std::uint64_t ZerosIn(std::span<const BYTE, 64> bytes) {
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F, kHighBits = 0x8080808080808080,
                            kGathersHighBits = 0x0102040810204080;
    std::uint64_t zeros = 0;
    for (std::size_t word = 0; word < bytes.size() / sizeof(std::uint64_t); ++word) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, bytes.data() + word * sizeof eight, sizeof eight);
        // The high bit of each byte that is zero, and then those eight bits side by side.
        const std::uint64_t highBits = ~(((eight & kLowBits) + kLowBits) | eight) & kHighBits;
        zeros |= ((highBits >> 7) * kGathersHighBits >> 56) << (word * 8);
    }
    return zeros;
}

/// Whether the name after the numbers is one that a name can have, as far as the bytes reach: its count, and its units
/// ending with their only NUL. Within a run of zeros, where every offset holds a category, none has; nor at most of the
/// offsets within a place where the zeros let one begin.
bool MayHoldName(std::span<const BYTE> bytes) {
    DWORD count = 0;
    constexpr std::size_t kUnitsAt = sizeof(RecordNumbers) + sizeof count;
    if (bytes.size() < kUnitsAt)
        return true;
    std::memcpy(&count, bytes.data() + sizeof(RecordNumbers), sizeof count);
    if (count <= 1 || count > kLongestText + 1)
        return false;
    const std::size_t size = count * sizeof(WCHAR);
    return bytes.size() < kUnitsAt + size || EndsAtItsOnlyNul(bytes.subspan(kUnitsAt, size));
}

}  // namespace

bool RecordLayout::IsWritable(const VestigaItemStruct& fields) {
    const auto fits = [](LPCWSTR text) { return TextOrEmpty(text).size() <= kLongestText; };
    return HasWritableNumbers(fields) && !TextOrEmpty(fields.name).empty() && fits(fields.name) && fits(fields.phone) &&
           fits(fields.address) && fits(fields.note);
}

std::optional<RecordLayout> RecordLayout::Read(FileCursor& at) {
    RecordLayout record;
    if (!ReadNumbers(at, record.numbers) ||
        !ReadRest(at, record.name, record.phone, record.address, record.note, record.photo, record.voice))
        return std::nullopt;
    return record;
}

bool RecordLayout::Skim(FileCursor& at) {
    Unkept nothing;
    return ReadNumbers(at, nothing) && ReadRest(at, nothing, nothing, nothing, nothing, nothing, nothing);
}

std::size_t RecordLayout::Beginnings::Find(std::uint64_t offset, std::span<const BYTE> bytes) {
    static_assert(kHighestCategory <= 0xFF && kLongestText + 1 <= 0xFFFF && std::endian::native == std::endian::little);
    // A category is one low byte and three zeros, and a name's count two low bytes, not both zero, and two zeros: most
    // offsets are ruled out 64 at a time by where the zeros lie, in a window and the one after it.
    constexpr std::size_t kWindow = 64, kNameCountAt = sizeof(RecordNumbers);
    const std::uint64_t end = offset + bytes.size();
    const auto holds = [&](std::uint64_t window) { return window + 2 * kWindow <= end; };
    const auto zerosAt = [&](std::uint64_t window) {
        return ZerosIn(bytes.subspan(static_cast<std::size_t>(window - offset)).first<kWindow>());
    };
    const auto lookAt = [&](std::uint64_t window, std::uint64_t zeros, std::uint64_t next) {
        const auto zeroAt = [&](std::size_t distance) { return zeros >> distance | next << (kWindow - distance); };
        m_window = window;
        m_zeros = zeros;
        m_next = next;
        m_candidates = zeroAt(1) & zeroAt(2) & zeroAt(3) & zeroAt(kNameCountAt + 2) & zeroAt(kNameCountAt + 3) &
                       ~(zeroAt(kNameCountAt) & zeroAt(kNameCountAt + 1));
    };
    // The window of the last look serves while it holds the offset and the bytes hold it, and the one after it is
    // known when the offset lies there.
    if (m_window != kNoWindow && offset >= m_window + kWindow && offset < m_window + 2 * kWindow &&
        holds(m_window + kWindow))
        lookAt(m_window + kWindow, m_next, zerosAt(m_window + 2 * kWindow));
    if (m_window == kNoWindow || offset < m_window || offset >= m_window + kWindow || !holds(m_window)) {
        m_window = kNoWindow;
        if (holds(offset))
            lookAt(offset, zerosAt(offset), zerosAt(offset + kWindow));
    }
    std::size_t at = 0;
    if (m_window != kNoWindow) {
        for (;;) {
            const std::size_t passed = offset > m_window ? static_cast<std::size_t>(offset - m_window) : 0;
            for (std::uint64_t candidates = m_candidates & ~std::uint64_t{0} << passed; candidates != 0;
                 candidates &= candidates - 1) {
                const auto candidate = static_cast<std::size_t>(m_window + std::countr_zero(candidates) - offset);
                if (bytes[candidate] <= kHighestCategory && MayHoldName(bytes.subspan(candidate)))
                    return candidate;
            }
            if (!holds(m_window + kWindow))
                break;
            lookAt(m_window + kWindow, m_next, zerosAt(m_window + 2 * kWindow));
        }
        at = static_cast<std::size_t>(m_window + kWindow - offset);
    }
    // Near the end, where a name's count may lie beyond the bytes, one offset after another.
    while (at + sizeof(DWORD) <= bytes.size()) {
        if (bytes[at + 3] != 0)
            at += 3;
        else if (bytes[at + 2] != 0)
            at += 2;
        else if (bytes[at + 1] != 0)
            at += 1;
        else if (bytes[at] <= kHighestCategory && MayHoldName(bytes.subspan(at)))
            return at;
        else
            at += 1;
    }
    return std::max(at, bytes.size() - std::min(bytes.size(), sizeof(DWORD) - 1));
}
