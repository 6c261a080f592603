#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"

/// An element of an XML document. Tags match exactly, attribute names without regard to case.
class IXmlNode {
public:
    virtual ~IXmlNode() = default;

    virtual const std::u16string& GetTag() const = 0;

    /// The two "next" calls go on after the child that was answered last. Null when there is none.
    virtual IXmlNode* GetFirstChild() = 0;
    virtual IXmlNode* GetNextChild() = 0;
    virtual IXmlNode* FindChild(std::u16string_view tag) = 0;
    virtual IXmlNode* FindNextChild(std::u16string_view tag) = 0;

    /// The fallback stands in only for a missing attribute: a malformed number is 0, a malformed colour RGB(1, 1, 1).
    virtual int GetIntAttribute(std::u16string_view name, int fallback) const = 0;
    virtual COLORREF GetColorAttribute(std::u16string_view name, COLORREF fallback) const = 0;
    virtual std::u16string GetStringAttribute(std::u16string_view name, std::u16string_view fallback) const = 0;
};

/// The root element; null for a file that cannot be read or is malformed.
std::unique_ptr<IXmlNode> LoadXmlFile(std::u16string_view path);

/// The same; on failure faultLine is the line at or before which the document goes wrong, or 0 when there was nothing
/// to read.
std::unique_ptr<IXmlNode> LoadXmlFile(std::u16string_view path, int& faultLine);
