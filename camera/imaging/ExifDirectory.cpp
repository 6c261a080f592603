#include "camera/imaging/ExifDirectory.h"

#include "platform/base/Format.h"

namespace {

/// With its terminator.
Bytes EncodeText(std::u16string_view text) {
    constexpr std::size_t kMaxLength = 640;
    const std::string encoded = ToUtf8(text);
    std::size_t length = std::min(encoded.size(), kMaxLength);
    const auto continuesCharacter = [&](std::size_t index) { return (encoded[index] & 0xC0) == 0x80; };
    while (length > 0 && continuesCharacter(length))
        --length;
    Bytes bytes(encoded.begin(), encoded.begin() + length);
    bytes.push_back(0);
    return bytes;
}

}  // namespace

void AppendLittleEndian(Bytes& bytes, DWORD value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        bytes.push_back(BYTE(value >> 8 * i));
}

void ExifDirectory::AddText(WORD tag, std::u16string_view text) {
    if (text.empty())
        return;
    const Bytes bytes = EncodeText(text);
    Add({tag, Type::Ascii, DWORD(bytes.size()), bytes});
}

void ExifDirectory::AddDate(WORD tag, const SYSTEMTIME& time) {
    if (time.wYear == 0 || time.wMonth == 0 || time.wDay == 0)
        return;
    AddText(tag, Format(u"%04d:%02d:%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                        time.wSecond));
}

void ExifDirectory::AddShort(WORD tag, ExifInfo::Number value) {
    AddNumber(tag, Type::Short, value ? ExifInfo::Number(WORD(*value)) : value);
}

void ExifDirectory::AddLong(WORD tag, ExifInfo::Number value) {
    AddNumber(tag, Type::Long, value);
}

void ExifDirectory::AddRational(WORD tag, ExifInfo::Number value) {
    AddNumber(tag, Type::Rational, value);
}

void ExifDirectory::AddSignedRational(WORD tag, ExifInfo::Number value) {
    AddNumber(tag, Type::SignedRational, value);
}

void ExifDirectory::AddByte(WORD tag, ExifInfo::Number value) {
    AddNumber(tag, Type::Undefined, value ? ExifInfo::Number(std::int8_t(*value)) : value);
}

void ExifDirectory::AddBytes(WORD tag, std::span<const BYTE> bytes) {
    Add({tag, Type::Undefined, DWORD(bytes.size()), {bytes.begin(), bytes.end()}});
}

void ExifDirectory::AddTextBytes(WORD tag, std::u16string_view text, std::optional<std::size_t> count) {
    if (text.empty())
        return;
    Bytes bytes = EncodeText(text);
    bytes.resize(count.value_or(bytes.size()));
    AddBytes(tag, bytes);
}

void ExifDirectory::AddNumber(WORD tag, Type type, ExifInfo::Number value) {
    if (!value)
        return;
    Bytes bytes;
    AppendLittleEndian(bytes, *value, sizeof(DWORD));
    if (type == Type::Rational || type == Type::SignedRational)
        AppendLittleEndian(bytes, 1, sizeof(DWORD));
    Add({tag, type, 1, bytes});
}

void ExifDirectory::Add(Entry entry) {
    if (entry.Size() > m_room)
        return;
    m_room -= entry.Size();
    m_entries.push_back(std::move(entry));
}

std::size_t ExifDirectory::Size() const {
    std::size_t size = kFrameSize + m_gap;
    for (const Entry& entry : m_entries)
        size += entry.Size();
    return size;
}

void ExifDirectory::AppendTo(Bytes& tiff) const {
    const std::size_t areaStart = tiff.size() + kFrameSize + m_entries.size() * kEntrySize;
    Bytes area(m_gap);
    AppendLittleEndian(tiff, DWORD(m_entries.size()), sizeof(WORD));
    for (const Entry& entry : m_entries) {
        AppendLittleEndian(tiff, entry.tag, sizeof(WORD));
        AppendLittleEndian(tiff, WORD(entry.type), sizeof(WORD));
        AppendLittleEndian(tiff, entry.count, sizeof(DWORD));
        if (entry.IsInline()) {
            tiff.insert(tiff.end(), entry.value.begin(), entry.value.end());
            tiff.insert(tiff.end(), sizeof(DWORD) - entry.value.size(), 0);
        } else {
            AppendLittleEndian(tiff, DWORD(areaStart + area.size()), sizeof(DWORD));
            area.insert(area.end(), entry.value.begin(), entry.value.end());
        }
    }
    AppendLittleEndian(tiff, 0, sizeof(DWORD));
    tiff.insert(tiff.end(), area.begin(), area.end());
}
