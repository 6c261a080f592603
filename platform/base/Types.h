#pragma once

#include <cstddef>
#include <cstdint>

/// Marks what a library offers to its users; everything else in it is hidden.
#define VESTIGA_EXPORT __attribute__((visibility("default")))

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned;
using WCHAR = char16_t;
using LPCWSTR = const WCHAR*;

/// The truth value of exported interfaces and fixed records. Everywhere else it is bool.
using BOOL = int;
#ifndef TRUE
inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;
#endif

/// The longest path, with its terminator, that fits the fixed records.
inline constexpr std::size_t MAX_PATH = 260;

using HRESULT = std::int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}

constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

/// A loaded library. Null stands for the program itself.
using HMODULE = struct Module*;
using HINSTANCE = HMODULE;
