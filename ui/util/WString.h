#pragma once

#include <string>
#include <string_view>

#include "ui/util/ObjectBase.h"

/// A text as an object that is hashed and compared by its content.
class WString : public ObjectBase {
public:
    explicit WString(std::u16string_view text = {}) : m_text(text) {}

    const std::u16string& GetText() const { return m_text; }
    void Append(std::u16string_view text) { m_text += text; }
    void TrimLeft();
    void TrimRight();
    void Trim();

    TypeId GetTypeId() const override { return TypeId::WString; }
    int GetHashCode() const override { return HashString(m_text); }
    bool Equals(const ObjectBase& other) const override;

private:
    std::u16string m_text;
};
