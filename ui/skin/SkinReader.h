#pragma once

#include <string>

#include "ui/controls/ControlSkins.h"

class IXmlNode;

/// What an element says about its font.
struct FontDescription {
    static constexpr int kNotGiven = -1;

    int points = kNotGiven;
    int weight = kNotGiven;
    int quality = kNotGiven;  ///< 1 for ClearType
    std::u16string face;

    bool operator==(const FontDescription&) const = default;
};

/// Turns the elements of a skin file into the controls' values. Skins come from outside, so every measure is held to a
/// range in which no control's arithmetic can overflow.
class SkinReader {
public:
    SkinReader();

    /// Replaces the SkinDefaults.
    void ReadDefaults(IXmlNode& fontElement);

    /// The default font fills the blanks. Null when there are only blanks.
    SharedFont CreateSkinFont(const FontDescription& description) const;

    LabelSkin ReadLabel(IXmlNode& element) const;
    EditBoxSkin ReadEditBox(IXmlNode& element) const;
    ButtonSkin ReadButton(IXmlNode& element) const;
    PictureSkin ReadIcon(IXmlNode& element) const;
    PictureSkin ReadSeparator(IXmlNode& element) const;
    ColorBlockSkin ReadColorBlock(IXmlNode& element) const;
    ListViewSkin ReadListView(IXmlNode& element) const;
    MenuSkin ReadMenu(IXmlNode& element) const;
    MsgBoxSkin ReadMsgBox(IXmlNode& element) const;

private:
    IXmlNode& ForLanguage(IXmlNode& element) const;
    SharedFont ReadFont(IXmlNode& element) const;

    std::u16string m_languageTag;
    FontDescription m_defaultFont{0, 0, 0, {}};
};
