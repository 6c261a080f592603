#include "ui/util/AttributeList.h"

#include <utility>

#include "platform/base/Text.h"

namespace {

bool WriteNumber(ByteStream& stream, LONG number) {
    return stream.Write(&number, sizeof number) == sizeof number;
}

std::optional<LONG> ReadNumber(ByteStream& stream) {
    LONG number = 0;
    if (stream.Read(&number, sizeof number) != sizeof number)
        return std::nullopt;
    return number;
}

/// Its length, and unless that is 0 the characters with their terminator.
bool WriteText(ByteStream& stream, const std::u16string& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(WCHAR);
    return WriteNumber(stream, LONG(text.size())) && (text.empty() || stream.Write(text.c_str(), bytes) == bytes);
}

std::optional<std::u16string> ReadText(ByteStream& stream) {
    const std::optional<LONG> length = ReadNumber(stream);
    if (!length || *length < 0)
        return std::nullopt;

    // A text that is too long is still read to its end, so that what follows it is found.
    WCHAR buffer[MAX_PATH];
    std::size_t remaining = *length == 0 ? 0 : (std::size_t(*length) + 1) * sizeof(WCHAR);
    while (remaining > 0) {
        const std::size_t piece = std::min(remaining, sizeof buffer);
        if (stream.Read(buffer, piece) != piece)
            return std::nullopt;
        remaining -= piece;
    }
    return std::size_t(*length) < MAX_PATH ? std::u16string(buffer, *length) : std::u16string();
}

}  // namespace

int AttributeList::Add(Attribute attribute) {
    const std::lock_guard lock(m_mutex);
    m_attributes.push_back(std::move(attribute));
    return int(m_attributes.size());
}

int AttributeList::Set(Attribute attribute) {
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find(m_attributes, attribute.name, &Attribute::name);
    if (found != m_attributes.end()) {
        *found = std::move(attribute);
        return 1;
    }
    m_attributes.push_back(std::move(attribute));
    return int(m_attributes.size());
}

bool AttributeList::Remove(std::u16string_view name) {
    const std::lock_guard lock(m_mutex);
    const auto found = std::ranges::find(m_attributes, name, &Attribute::name);
    if (found == m_attributes.end())
        return false;
    m_attributes.erase(found);
    return true;
}

int AttributeList::Merge(AttributeList& other) {
    std::vector<Attribute> moved;
    {
        const std::lock_guard lock(other.m_mutex);
        moved.swap(other.m_attributes);
    }
    const std::lock_guard lock(m_mutex);
    std::ranges::move(moved, std::back_inserter(m_attributes));
    return int(moved.size());
}

void AttributeList::Clear() {
    const std::lock_guard lock(m_mutex);
    m_attributes.clear();
}

int AttributeList::GetCount() const {
    const std::lock_guard lock(m_mutex);
    return int(m_attributes.size());
}

std::optional<Attribute> AttributeList::GetAt(int index) const {
    const std::lock_guard lock(m_mutex);
    if (index < 0 || std::size_t(index) >= m_attributes.size())
        return std::nullopt;
    return m_attributes[index];
}

std::optional<std::u16string> AttributeList::FindValue(std::u16string_view name) const {
    const std::lock_guard lock(m_mutex);
    for (const Attribute& attribute : m_attributes) {
        if (EqualNoCase(attribute.name, name))
            return attribute.value;
    }
    return std::nullopt;
}

std::optional<Attribute> AttributeList::Next() {
    std::optional attribute = GetAt(m_cursor);
    if (attribute)
        ++m_cursor;
    return attribute;
}

bool AttributeList::Save(ByteStream& stream) const {
    const std::lock_guard lock(m_mutex);
    return WriteNumber(stream, LONG(m_attributes.size())) &&
           std::ranges::all_of(m_attributes, [&](const Attribute& attribute) {
               return WriteText(stream, attribute.name) && WriteText(stream, attribute.value.value_or(u"")) &&
                      WriteNumber(stream, attribute.number);
           });
}

bool AttributeList::Load(ByteStream& stream) {
    Clear();
    const std::optional<LONG> count = ReadNumber(stream);
    for (LONG index = 0; index < count.value_or(0); ++index) {
        const std::optional name = ReadText(stream);
        const std::optional value = ReadText(stream);
        const std::optional number = ReadNumber(stream);
        if (!name || !value || !number)
            return false;
        Add({*name, *value, *number});
    }
    return count.has_value();
}
