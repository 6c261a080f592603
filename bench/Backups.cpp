/*
 * Builds backup files byte by byte, so that the figures can control where a file is damaged. A
 * backup is a leading 1.0, the places one after another, and their count at the very end. Places
 * have no fixed size, as texts and photos carry their own lengths, so one stray byte shifts all
 * that follows it.
 */
#include "bench/Backups.h"

#include <fstream>

#include "engine/VestigaMgr.h"
#include "platform/base/Format.h"

namespace {

/// The smallest place that a journal writes: a name of one unit, no other text and no files.
std::string SmallPlaceBytes(int number) {
    const std::uint64_t time = 133'000'000'000'000'000 + static_cast<std::uint64_t>(number);
    return Bytes(DWORD{0}) + Bytes(time) + Bytes(time) + std::string(36, '\0') + Text(u"a") + std::string(20, '\0');
}

std::string TenPlaces() {
    std::string places;
    for (int number = 0; number < kPlacesBeforeTheDamage; ++number)
        places += PlaceBytes(number, kPhoto);
    return places;
}

}  // namespace

std::string Text(std::u16string_view text) {
    // The text "a" has length 2 and takes 8 bytes: 4 for the length, 2 for the letter and 2 for
    // the zero. An empty text is a length of 0 alone, without an ending zero.
    std::string bytes = Bytes(static_cast<DWORD>(text.empty() ? 0 : text.size() + 1));
    for (const char16_t unit : text)
        bytes += Bytes(unit);
    return text.empty() ? bytes : bytes + Bytes(u'\0');
}

std::string PlaceBytes(int number, const std::string& photo) {
    constexpr std::uint64_t kJuneFirst2023 = 133'300'000'000'000'000, kSecond = 10'000'000;
    const std::uint64_t time = kJuneFirst2023 + static_cast<std::uint64_t>(number) * kSecond;
    std::string place = Bytes(DWORD{VG_CATEGORY_DINING}) + Bytes(time) + Bytes(time) + Bytes(DWORD{4}) + Bytes(48.137) +
                        Bytes(11.575) + Bytes(48.1) + Bytes(11.6);
    place += Text(Format(u"Café number %d", number)) + Text(u"+49 89 1234567") + Text(u"Marienplatz 1") +
             Text(u"Ask for a table by the window.");
    place += Text(Format(u"\\Temp\\20230601%06d_Thumb.jpg", number));
    place += Bytes(static_cast<DWORD>(photo.size())) + photo;
    return place + Text(u"");
}

void WriteBackup(const std::filesystem::path& file, const std::string& places, DWORD count) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << Bytes(1.0) << places << Bytes(count);
}

void WriteTenPlaces(const std::filesystem::path& file) {
    WriteBackup(file, TenPlaces(), kPlacesBeforeTheDamage);
}

void WriteTenPlacesThenSmallOnes(const std::filesystem::path& file) {
    constexpr std::size_t kSmallBytes = 33'000'000;
    std::string places = TenPlaces() + '\xFF';
    // At 84 bytes each, about 385,000 small places follow the ten large ones and the stray byte.
    for (int number = 0; places.size() < kSmallBytes; ++number)
        places += SmallPlaceBytes(number);
    // Up to the count, a byte that is none of theirs.
    WriteBackup(file, places + '\xFF', CVestigaMgr::kMaxRecords);
}
