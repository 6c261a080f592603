#pragma once

#include <memory>
#include <vector>

#include "ui/skin/IXmlNode.h"
#include "ui/util/AttributeList.h"

class XmlElement : public IXmlNode {
public:
    explicit XmlElement(std::u16string tag) : m_tag(std::move(tag)) {}

    /// Reads UTF-16 that begins with a byte-order mark, and else the 8-bit code page, whose own mark may begin it.
    /// Null on failure.
    static std::unique_ptr<XmlElement> LoadFile(std::u16string_view path);

    /// The same, with the line at or before which a malformed document goes wrong; 0 when there was nothing to read.
    static std::unique_ptr<XmlElement> LoadFile(std::u16string_view path, int& faultLine);

    void AddChild(std::unique_ptr<XmlElement> child) { m_children.push_back(std::move(child)); }
    void AddAttribute(std::u16string name, std::u16string value);

    const std::u16string& GetTag() const override { return m_tag; }
    IXmlNode* GetFirstChild() override;
    IXmlNode* GetNextChild() override;
    IXmlNode* FindChild(std::u16string_view tag) override;
    IXmlNode* FindNextChild(std::u16string_view tag) override;
    int GetIntAttribute(std::u16string_view name, int fallback) const override;
    COLORREF GetColorAttribute(std::u16string_view name, COLORREF fallback) const override;
    std::u16string GetStringAttribute(std::u16string_view name, std::u16string_view fallback) const override;

private:
    std::u16string m_tag;
    AttributeList m_attributes;
    std::vector<std::unique_ptr<XmlElement>> m_children;
    std::size_t m_cursor = 0;
};
