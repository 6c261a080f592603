#include "ui/util/StringList.h"

#include <utility>

#include "platform/base/Text.h"

int StringList::Add(std::u16string_view text) {
    m_texts.emplace_back(text);
    return GetCount();
}

bool StringList::AddSorted(std::u16string_view text) {
    const auto place = SortedPlace(text);
    if (place != end() && EqualNoCase(*place, text))
        return false;
    m_texts.emplace(place, text);
    return true;
}

bool StringList::RemoveSorted(std::u16string_view text) {
    const auto place = SortedPlace(text);
    if (place == end() || !EqualNoCase(*place, text))
        return false;
    m_texts.erase(place);
    return true;
}

int StringList::Merge(StringList& other) {
    std::vector moved = std::exchange(other.m_texts, {});
    std::ranges::move(moved, std::back_inserter(m_texts));
    return int(moved.size());
}

void StringList::Clear() {
    m_texts.clear();
    Rewind();
}

std::optional<std::u16string> StringList::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return std::nullopt;
    return m_texts[index];
}

std::optional<std::u16string> StringList::Next() {
    return m_cursor < GetCount() ? GetAt(m_cursor++) : std::nullopt;
}

std::vector<std::u16string>::const_iterator StringList::SortedPlace(std::u16string_view text) const {
    return std::ranges::partition_point(m_texts, [&](const auto& entry) { return CompareNoCase(entry, text) < 0; });
}
