#pragma once

#include <string_view>

#include "platform/base/Types.h"

/// h = h * 31 + character, from 0.
int HashString(std::u16string_view text);

/// The base of the utility objects. Unless a class says otherwise, an object equals only itself.
class ObjectBase {
public:
    enum class TypeId { ObjectBase = 0, StringList = 1, AttributeList = 3, WString = 5 };

    virtual ~ObjectBase() = default;

    virtual TypeId GetTypeId() const { return TypeId::ObjectBase; }
    virtual int GetHashCode() const { return int(reinterpret_cast<std::uintptr_t>(this)); }
    virtual bool Equals(const ObjectBase& other) const { return this == &other; }
};
