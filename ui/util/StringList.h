#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/util/ObjectBase.h"

class StringList : public ObjectBase {
public:
    /// Answers the new count.
    int Add(std::u16string_view text);

    /// For a list that is kept in order without regard to case. False when the text is there already, or is not there.
    bool AddSorted(std::u16string_view text);
    bool RemoveSorted(std::u16string_view text);

    /// Moves the other list's texts to the end of this one, and answers how many they were.
    int Merge(StringList& other);
    void Clear();

    int GetCount() const { return int(m_texts.size()); }
    std::optional<std::u16string> GetAt(int index) const;

    void Rewind() { m_cursor = 0; }
    std::optional<std::u16string> Next();

    auto begin() const { return m_texts.begin(); }
    auto end() const { return m_texts.end(); }

    TypeId GetTypeId() const override { return TypeId::StringList; }

private:
    std::vector<std::u16string>::const_iterator SortedPlace(std::u16string_view text) const;

    std::vector<std::u16string> m_texts;
    int m_cursor = 0;
};
