/*
 * Loads a skin file into a tree of elements and answers questions about their children and
 * attributes. LoadFile reads the bytes, decodes them to UTF-16 and lets XmlReader build the tree,
 * in which each element owns its children. Each element has a single cursor that all four child
 * lookups share, so one walk of its children must end before another begins. Pointers to children
 * are good only while the root lives.
 */
#include "ui/skin/XmlElement.h"

#include <cstring>

#include "platform/base/Text.h"
#include "ui/skin/XmlReader.h"
#include "ui/util/BufferedFile.h"

namespace {

/// A hundred times what any skin needs.
constexpr std::uint64_t kMaxFileSize = 1 << 20;

// An empty string stands for every failure. A file over the limit gets an empty buffer, so the
// count read is 0, differs from the size and fails the same test as a short read.
std::string ReadBytes(std::u16string_view path) {
    BufferedFile file;
    if (!file.Open(path, OPEN_EXISTING, FileAccess::Read))
        return {};
    const std::uint64_t size = file.GetSize();
    std::string bytes(size <= kMaxFileSize ? size : 0, '\0');
    return file.Read(bytes.data(), bytes.size()) == size ? bytes : std::string();
}

std::u16string Decode(std::string_view bytes) {
    // Editors that save UTF-8 often begin it with this signature.
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    // The mark has to go, or it would stand before the first "<" and the reader would find no root
    // element.
    if (bytes.starts_with(kUtf8Mark))
        return ToUtf16(bytes.substr(kUtf8Mark.size()));
    constexpr std::size_t kMarkSize = 2;
    if (bytes.size() < kMarkSize || (bytes[0] != '\xFF' && bytes[1] != '\xFE'))
        return ToUtf16(bytes);
    // The division rounds down, so 9 bytes give 3 characters and the odd last byte is dropped. The
    // copy takes its length from the text and so stays within both buffers.
    std::u16string text((bytes.size() - kMarkSize) / sizeof(WCHAR), u'\0');
    std::memcpy(text.data(), bytes.data() + kMarkSize, text.size() * sizeof(WCHAR));
    return text;
}

}  // namespace

std::unique_ptr<IXmlNode> LoadXmlFile(std::u16string_view path) {
    return XmlElement::LoadFile(path);
}

std::unique_ptr<IXmlNode> LoadXmlFile(std::u16string_view path, int& faultLine) {
    return XmlElement::LoadFile(path, faultLine);
}

std::unique_ptr<XmlElement> XmlElement::LoadFile(std::u16string_view path) {
    int faultLine = 0;
    return LoadFile(path, faultLine);
}

std::unique_ptr<XmlElement> XmlElement::LoadFile(std::u16string_view path, int& faultLine) {
    const std::string bytes = ReadBytes(path);
    XmlReader reader(Decode(bytes));
    std::unique_ptr root = reader.ReadDocument();
    faultLine = root || bytes.empty() ? 0 : reader.GetFaultLine();
    return root;
}

void XmlElement::AddAttribute(std::u16string name, std::u16string value) {
    m_attributes.Add({std::move(name), std::move(value)});
}

IXmlNode* XmlElement::GetFirstChild() {
    m_cursor = 0;
    return GetNextChild();
}

IXmlNode* XmlElement::GetNextChild() {
    // Past the last child the cursor stays put, so further calls go on answering null.
    return m_cursor < m_children.size() ? m_children[m_cursor++].get() : nullptr;
}

IXmlNode* XmlElement::FindChild(std::u16string_view tag) {
    // Starting over at the first child also loses the place of a walk in progress. To visit all
    // children with one tag, call this once and then FindNextChild.
    m_cursor = 0;
    return FindNextChild(tag);
}

IXmlNode* XmlElement::FindNextChild(std::u16string_view tag) {
    IXmlNode* child = GetNextChild();
    while (child && child->GetTag() != tag)
        child = GetNextChild();
    return child;
}

int XmlElement::GetIntAttribute(std::u16string_view name, int fallback) const {
    const std::optional value = m_attributes.FindValue(name);
    return value ? ParseLong(*value) : fallback;
}

COLORREF XmlElement::GetColorAttribute(std::u16string_view name, COLORREF fallback) const {
    const std::optional value = m_attributes.FindValue(name);
    if (!value)
        return fallback;
    const std::vector parts = SplitText(*value, u',');
    if (parts.size() < 3)
        return RGB(1, 1, 1);
    // "255,128,0" gives RGB(255, 128, 0), and parts after the third are ignored. BYTE keeps the
    // low eight bits, so the parts are meant to be from 0 to 255.
    return RGB(BYTE(ParseLong(parts[0])), BYTE(ParseLong(parts[1])), BYTE(ParseLong(parts[2])));
}

std::u16string XmlElement::GetStringAttribute(std::u16string_view name, std::u16string_view fallback) const {
    return m_attributes.FindValue(name).value_or(std::u16string(fallback));
}
