#pragma once

// Where a photo and a voice note lie until the record manager has taken its own copies.

#include <string_view>

#include "platform/base/Types.h"

inline constexpr WCHAR kDataFolder[] = u"\\Application Data\\Velmo\\VelmoVestiga\\";
inline constexpr WCHAR kTempPhotoPath[] = u"\\Application Data\\Velmo\\VelmoVestiga\\temp.jpg";
inline constexpr WCHAR kTempVoicePath[] = u"\\Application Data\\Velmo\\VelmoVestiga\\temp.amr";

/// The editor's recording lies here until it is known to hold sound. Only then does it replace the form's note.
inline constexpr WCHAR kDraftVoicePath[] = u"\\Application Data\\Velmo\\VelmoVestiga\\temp~new.amr";

/// The longest voice note, and how often a screen shows its progress. In milliseconds.
inline constexpr DWORD kMaxVoiceLength = 60'000;
inline constexpr DWORD kVoiceProgressInterval = 250;

void DeleteTempFile(std::u16string_view path);

/// Whether the file is there and holds no sound, which is all that comes of a recording without a microphone.
bool IsEmptyVoiceFile(std::u16string_view path);
