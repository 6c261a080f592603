#pragma once

#include <vector>

#include "camera/imaging/ExifInfo.h"

using Bytes = std::vector<BYTE>;

void AppendLittleEndian(Bytes& bytes, DWORD value, std::size_t width);

/// One IFD with its value area. Entries stay in the order in which they are added. One whose value is not set, or that
/// would take more than the `room` that is left, is passed over.
class ExifDirectory {
public:
    static constexpr std::size_t kEntrySize = 12;

    /// The entry count, and the offset of the next IFD.
    static constexpr std::size_t kFrameSize = 6;

    /// `gap` is the number of bytes that lie unused before the value area.
    ExifDirectory(std::size_t& room, std::size_t gap) : m_room(room), m_gap(gap) {}

    void AddText(WORD tag, std::u16string_view text);
    void AddDate(WORD tag, const SYSTEMTIME& time);
    void AddShort(WORD tag, ExifInfo::Number value);
    void AddLong(WORD tag, ExifInfo::Number value);
    void AddRational(WORD tag, ExifInfo::Number value);
    void AddSignedRational(WORD tag, ExifInfo::Number value);
    void AddByte(WORD tag, ExifInfo::Number value);
    void AddBytes(WORD tag, std::span<const BYTE> bytes);

    /// The text as bytes: with its terminator, or cut or padded to `count`.
    void AddTextBytes(WORD tag, std::u16string_view text, std::optional<std::size_t> count = std::nullopt);

    std::size_t Size() const;

    /// Offsets count from the start of `tiff`.
    void AppendTo(Bytes& tiff) const;

private:
    enum class Type : WORD { Ascii = 2, Short = 3, Long = 4, Rational = 5, Undefined = 7, SignedRational = 10 };

    struct Entry {
        WORD tag;
        Type type;
        DWORD count;
        Bytes value;

        bool IsInline() const { return value.size() <= sizeof(DWORD); }
        std::size_t Size() const { return kEntrySize + (IsInline() ? 0 : value.size()); }
    };

    void Add(Entry entry);
    void AddNumber(WORD tag, Type type, ExifInfo::Number value);

    std::size_t& m_room;
    std::size_t m_gap;
    std::vector<Entry> m_entries;
};
