#include "camera/framework/CamRegistry.h"

#include <algorithm>

#include "camera/framework/CamPaths.h"

namespace {

std::u16string_view KeyOf(std::u16string_view path) {
    return FolderOf(path, Separator::Drop);
}

}  // namespace

std::optional<HKEY> RegOpenKey(const HKEY& root, std::u16string_view key) {
    return RegOpenKeyExW(root, key);
}

std::optional<HKEY> RegCreateKey(const HKEY& root, std::u16string_view key) {
    return RegCreateKeyExW(root, key);
}

std::optional<DWORD> RegReadDword(const HKEY& root, std::u16string_view path) {
    return RegistryGetDWORD(root, KeyOf(path), FileNameOf(path));
}

bool RegWriteDword(const HKEY& root, std::u16string_view path, DWORD value) {
    return RegistrySetValue(root, KeyOf(path), FileNameOf(path), value);
}

bool RegReadBinary(const HKEY& root, std::u16string_view path, std::span<std::byte> buffer) {
    const auto key = RegOpenKey(root, KeyOf(path));
    const auto value = key ? RegQueryValueExW(*key, FileNameOf(path)) : std::nullopt;
    const auto* bytes = value ? std::get_if<std::vector<BYTE>>(&*value) : nullptr;
    if (!bytes || bytes->size() != buffer.size())
        return false;
    std::ranges::copy(std::as_bytes(std::span(*bytes)), buffer.begin());
    return true;
}

bool RegWriteBinary(const HKEY& root, std::u16string_view path, std::span<const std::byte> bytes) {
    const auto* first = reinterpret_cast<const BYTE*>(bytes.data());
    return RegistrySetValue(root, KeyOf(path), FileNameOf(path), std::vector<BYTE>(first, first + bytes.size()));
}

std::u16string RegReadString(const HKEY& root, std::u16string_view path, std::size_t capacity,
                             std::u16string_view fallback) {
    const auto text = RegistryGetString(root, KeyOf(path), FileNameOf(path));
    return text && (capacity == 0 || text->size() < capacity) ? *text : std::u16string(fallback);
}

bool RegWriteString(const HKEY& root, std::u16string_view path, std::u16string_view text) {
    return RegistrySetValue(root, KeyOf(path), FileNameOf(path), std::u16string(text));
}
