#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/skin/XmlElement.h"

/// Reads the XML that skins are written in: an optional declaration, and elements with double-quoted attributes that
/// hold either elements or one piece of text. There are no comments and no entities.
class XmlReader {
public:
    explicit XmlReader(std::u16string text) : m_text(std::move(text)) {}

    /// The root element; what follows it is ignored. Null when the text is malformed.
    std::unique_ptr<XmlElement> ReadDocument();

    /// After a malformed text, the line of the furthest character read, counting from 1. The fault lies there or
    /// before it: an element that is not closed, for one, is noticed only at its parent's end tag.
    int GetFaultLine() const;

private:
    enum class Spaces { EndIt, BelongToIt };

    bool SkipDeclaration();
    std::unique_ptr<XmlElement> ReadElement(int depth);
    bool ReadContent(XmlElement& element, int depth);
    std::optional<std::u16string> ReadValue();

    std::u16string ReadName();
    std::u16string ReadToken(Spaces spaces);
    void SkipSpaces();
    void Advance(std::size_t count);

    /// Consumes the next character that is no space; 0 at the end.
    WCHAR Next();

    /// Consumes these characters, with any spaces before each, or nothing at all.
    bool Accept(std::u16string_view characters);

    std::u16string m_text;
    std::size_t m_index = 0;
    std::size_t m_furthest = 0;
    bool m_tooDeep = false;
};
