#pragma once

// The registry by one path, whose last name is that of the value. Reading makes no key; writing makes the missing ones.

#include <span>

#include "platform/base/Registry.h"

std::optional<HKEY> RegOpenKey(const HKEY& root, std::u16string_view key);
std::optional<HKEY> RegCreateKey(const HKEY& root, std::u16string_view key);

std::optional<DWORD> RegReadDword(const HKEY& root, std::u16string_view path);
bool RegWriteDword(const HKEY& root, std::u16string_view path, DWORD value);

/// Only a value of exactly the buffer's size is taken.
bool RegReadBinary(const HKEY& root, std::u16string_view path, std::span<std::byte> buffer);
bool RegWriteBinary(const HKEY& root, std::u16string_view path, std::span<const std::byte> bytes);

/// `capacity` counts a terminator; 0 takes a text of any length. One that does not fit counts as missing.
std::u16string RegReadString(const HKEY& root, std::u16string_view path, std::size_t capacity = 0,
                             std::u16string_view fallback = {});
bool RegWriteString(const HKEY& root, std::u16string_view path, std::u16string_view text);
