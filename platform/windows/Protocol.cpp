/*
 * Turns packets, texts and window descriptions into bytes and back. A packet is a fixed Header
 * with its data filling the rest, so the data's length follows from the total and is not stored. A
 * packet's file is not part of these bytes. Decode and UnpackWindow answer with nothing when sizes
 * or contents do not fit.
 */
#include "platform/windows/Protocol.h"

#include "platform/base/Text.h"

namespace wire {
namespace {

// The fixed part of a window's description, copied byte for byte, so writer and reader must agree
// on its layout. The two texts follow right after it.
struct WindowRecord {
    HWND owner;
    DWORD style;
    DWORD exStyle;
    RECT place;
};

Bytes Joined(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace

Bytes Encode(const Packet& packet) {
    const Header header{packet.op, packet.serial, packet.window, packet.code, packet.wParam, packet.lParam};
    Bytes bytes(sizeof header + packet.data.size());
    std::ranges::copy(std::as_bytes(std::span(&header, 1)), bytes.begin());
    std::ranges::copy(packet.data, bytes.begin() + sizeof header);
    return bytes;
}

std::optional<Packet> Decode(std::span<const std::byte> bytes) {
    const auto header = Unpack<Header>(bytes);
    if (!header || bytes.size() > sizeof(Header) + kMaxData)
        return std::nullopt;
    const auto [op, serial, window, code, wParam, lParam] = *header;
    return Packet{op, serial, window, code, wParam, lParam, PackArray(bytes.subspan(sizeof(Header)))};
}

std::u16string UnpackText(std::span<const std::byte> bytes) {
    // An odd byte at the end is dropped: 5 bytes give 2 units.
    const auto units = UnpackArray<WCHAR>(bytes);
    return {units.begin(), units.end()};
}

Bytes PackTexts(const std::vector<std::u16string>& texts) {
    std::u16string all;
    for (const auto& text : texts)
        all.append(FieldText(text)).push_back(u'\0');
    return PackArray(all);
}

std::vector<std::u16string> UnpackTexts(std::span<const std::byte> bytes) {
    const std::u16string all = UnpackText(bytes);
    const auto pieces = SplitText(all, u'\0');
    // The last piece is what follows the final terminator. "ab", 0, "c", 0 splits into "ab", "c"
    // and an empty piece, which is left out.
    return {pieces.begin(), pieces.end() - 1};
}

Bytes PackWindow(const WindowInfo& info) {
    return Joined(Pack(WindowRecord{info.owner, info.style, info.exStyle, info.place}),
                  PackTexts({info.className, info.title}));
}

std::optional<WindowInfo> UnpackWindow(std::span<const std::byte> bytes) {
    const auto record = Unpack<WindowRecord>(bytes);
    if (!record || !IsReasonable(record->place))
        return std::nullopt;
    const auto texts = UnpackTexts(bytes.subspan(sizeof(WindowRecord)));
    // An empty title still has its terminator and counts as a text.
    if (texts.size() != 2)
        return std::nullopt;
    return WindowInfo{record->owner, record->style, record->exStyle, record->place, texts[0], texts[1]};
}

bool IsReasonable(const RECT& place) {
    // With edges of 16 bits a width is at most 65535, far from overflowing.
    constexpr RECT kBounds{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    return kBounds.Contains({place.left, place.top}) && kBounds.Contains({place.right, place.bottom});
}

}  // namespace wire
