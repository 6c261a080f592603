#pragma once

#include "platform/base/Text.h"

/// A caller's buffer for a name. Its length comes in as the capacity and goes back as the full length of the name.
class NameBuffer {
public:
    NameBuffer(WCHAR* text, int& length) : m_room(text, text ? length : 0), m_length(length) {}

    /// False when the caller gets nothing: the name is empty, or there is no buffer.
    bool Take(std::u16string_view name) {
        if (!m_room.data())
            return false;
        if (!name.empty() && !m_room.empty())
            CopyText(m_room, name);
        m_length = int(name.size());
        return !name.empty();
    }

private:
    std::span<WCHAR> m_room;
    int& m_length;
};
