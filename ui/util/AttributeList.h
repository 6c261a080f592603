#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/util/ByteStream.h"
#include "ui/util/ObjectBase.h"

struct Attribute {
    std::u16string name;
    std::optional<std::u16string> value;
    int number = 0;

    bool operator==(const Attribute&) const = default;
};

/// Attributes in the order in which they were added; a name may occur twice. Any thread may use it.
class AttributeList : public ObjectBase {
public:
    /// Answers the new count.
    int Add(Attribute attribute);

    /// Replaces the first attribute of exactly that name and answers 1; without one it is Add.
    int Set(Attribute attribute);
    bool Remove(std::u16string_view name);

    /// Moves the other list's attributes to the end of this one, and answers how many they were.
    int Merge(AttributeList& other);
    void Clear();

    int GetCount() const;
    std::optional<Attribute> GetAt(int index) const;

    /// The value of the first attribute of that name, without regard to case.
    std::optional<std::u16string> FindValue(std::u16string_view name) const;

    void Rewind() { m_cursor = 0; }
    std::optional<Attribute> Next();

    bool Save(ByteStream& stream) const;

    /// A text of 260 characters or more is read as empty. False when the stream ends early.
    bool Load(ByteStream& stream);

    TypeId GetTypeId() const override { return TypeId::AttributeList; }

private:
    mutable std::mutex m_mutex;
    std::vector<Attribute> m_attributes;
    int m_cursor = 0;
};
