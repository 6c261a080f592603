#pragma once

// Backups as a journal writes them, whole or damaged, for the figures of the engine and of the journal.

#include <filesystem>
#include <string>

#include "platform/base/Types.h"

/// The photo of each of the ten places, and of every place that the importer figures load.
inline const std::string kPhoto(60 * 1024, 'p');

/// The places before the damage.
constexpr int kPlacesBeforeTheDamage = 10;

/// The bytes of a number as a backup holds them.
template <typename Number>
std::string Bytes(Number number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

/// A text as a backup holds it: its length with the ending zero, and its units.
std::string Text(std::u16string_view text);

/// A place as a journal writes it into a backup, created `number` seconds into a day of 2023, with its photo.
std::string PlaceBytes(int number, const std::string& photo);

/// A backup of these places, counted by `count`.
void WriteBackup(const std::filesystem::path& file, const std::string& places, DWORD count);

/// A backup of ten whole places.
void WriteTenPlaces(const std::filesystem::path& file);

/// Ten whole places, damage, then 33 MB of the smallest places that lead to no count.
void WriteTenPlacesThenSmallOnes(const std::filesystem::path& file);
