#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The text of a request or reply: fields that each end with "|".
class CSdkParams {
public:
    void Clear();
    void Append(std::string_view parameter);
    const std::string& Text() const { return m_text; }

    /// Takes a reply in place of what it held. What follows the last separator is no field.
    void Parse(std::string_view reply);
    int Count() const { return int(m_fields.size()); }

    /// Null for an index out of range.
    const char* Field(int index) const;

private:
    std::string m_text;
    std::vector<std::string> m_fields;
};
