/*
 * Parses a small subset of XML by recursive descent: an optional declaration, then one root
 * element with attributes and either text or child elements. All methods move one index through
 * the text, and Next skips spaces before the character it answers. ReadElement and ReadContent
 * call each other once per level, up to kMaxDepth. Failure travels upward as null or false, while
 * m_furthest remembers how far reading got, for GetFaultLine.
 */
#include "ui/skin/XmlReader.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace {

constexpr std::size_t kMaxToken = 259;

/// Reading and freeing a tree both recurse.
constexpr int kMaxDepth = 64;

// These characters end values as well as names, so a value such as "a/b" stops at the slash and
// ReadValue fails.
bool IsDelimiter(WCHAR character) {
    return std::u16string_view(u"\"/<=>?").find(character) != std::u16string_view::npos;
}

}  // namespace

std::unique_ptr<XmlElement> XmlReader::ReadDocument() {
    if (Accept(u"<?") && !SkipDeclaration())
        return nullptr;
    std::unique_ptr root = ReadElement(1);
    // An element that is too deep looks to its parent like the end of the children, so the flag is
    // asked here to refuse the whole document. What follows the root element is not looked at.
    return m_tooDeep ? nullptr : std::move(root);
}

int XmlReader::GetFaultLine() const {
    const auto read = std::u16string_view(m_text).substr(0, m_furthest);
    return 1 + int(std::ranges::count(read, u'\n'));
}

bool XmlReader::SkipDeclaration() {
    if (!EqualNoCase(ReadName(), u"xml"))
        return false;
    while (!ReadName().empty()) {
        if (!ReadValue())
            return false;
    }
    return Accept(u"?>");
}

std::unique_ptr<XmlElement> XmlReader::ReadElement(int depth) {
    const std::size_t start = m_index;
    std::u16string tag = Next() == u'<' ? ReadName() : u"";
    if (tag.empty()) {
        // No element starts here. Going back lets ReadContent find the "</" that ended the list of
        // children.
        m_index = start;
        return nullptr;
    }
    // The flag stays set, so each later call also stops here and the recursion unwinds without
    // building more.
    m_tooDeep |= depth > kMaxDepth;
    if (m_tooDeep)
        return nullptr;

    auto element = std::make_unique<XmlElement>(std::move(tag));
    for (std::u16string name = ReadName(); !name.empty(); name = ReadName()) {
        std::optional value = ReadValue();
        if (!value)
            break;
        element->AddAttribute(std::move(name), std::move(*value));
    }

    const WCHAR closer = Next();
    // Either "/>" ends the element at once, or ">" is followed by content, whose reader also takes
    // the "</", and then by the name and ">". The end tag may differ in case: "<Text></text>" is
    // accepted.
    const bool complete = closer == u'/' ? Next() == u'>'
                                         : closer == u'>' && ReadContent(*element, depth) &&
                                               EqualNoCase(ReadName(), element->GetTag()) && Next() == u'>';
    return complete ? std::move(element) : nullptr;
}

/// Up to and including the "</" of the end tag.
bool XmlReader::ReadContent(XmlElement& element, int depth) {
    if (Accept(u"</"))
        return true;

    // Nothing asks for an element's text, so that is only checked.
    bool hasContent = !ReadToken(Spaces::BelongToIt).empty();
    if (!hasContent) {
        // Reached only when no text was found, as spaces alone trim to nothing. Text and children
        // cannot be mixed: in "<a>x<b/></a>" the "<" after x is not followed by "/", and the
        // element fails.
        while (std::unique_ptr child = ReadElement(depth + 1)) {
            element.AddChild(std::move(child));
            hasContent = true;
        }
    }
    return hasContent && Next() == u'<' && Next() == u'/';
}

/// What follows an attribute's name.
std::optional<std::u16string> XmlReader::ReadValue() {
    if (Next() != u'=' || Next() != u'"')
        return std::nullopt;
    std::u16string value = ReadToken(Spaces::BelongToIt);
    if (Next() != u'"')
        return std::nullopt;
    return value;
}

std::u16string XmlReader::ReadName() {
    SkipSpaces();
    return ReadToken(Spaces::EndIt);
}

std::u16string XmlReader::ReadToken(Spaces spaces) {
    // The index never passes the end of the text, which substr needs. A token stops after
    // kMaxToken characters; for a value of 300 letters the next character is then a letter and not
    // the closing quote, so ReadValue fails.
    const std::u16string_view room = std::u16string_view(m_text).substr(m_index, kMaxToken);
    const auto end = std::ranges::find_if(room, [&](WCHAR character) {
        return character == 0 || IsDelimiter(character) || (spaces == Spaces::EndIt && IsSpace(character));
    });
    Advance(end - room.begin());
    return std::u16string(TrimText({room.begin(), end}));
}

void XmlReader::SkipSpaces() {
    while (m_index < m_text.size() && IsSpace(m_text[m_index]))
        Advance(1);
}

// Every forward move goes through here, so that m_furthest is never behind the index.
void XmlReader::Advance(std::size_t count) {
    m_index += count;
    m_furthest = std::max(m_furthest, m_index);
}

WCHAR XmlReader::Next() {
    SkipSpaces();
    // No caller expects a 0, so the end of the text fails their comparisons like a wrong
    // character.
    if (m_index >= m_text.size())
        return 0;
    Advance(1);
    return m_text[m_index - 1];
}

// Takes all the characters or none: on a mismatch the index goes back. As Next skips spaces, "< /"
// passes for "</".
bool XmlReader::Accept(std::u16string_view characters) {
    const std::size_t start = m_index;
    if (std::ranges::all_of(characters, [this](WCHAR expected) { return Next() == expected; }))
        return true;
    m_index = start;
    return false;
}
