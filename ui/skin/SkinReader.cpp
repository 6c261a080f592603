/*
 * Turns the XML element of a control into the plain values that the control is given. ReadDefaults
 * has to run before the other Read methods: they copy the default text colours into a skin while
 * reading it, and CreateSkinFont fills blanks from the default font. A skin that was read earlier
 * keeps its old colours until it is read again. Positions and sizes pass through ReadOffset and
 * ReadAmount, which clamp them, and fonts pass through ForLanguage, which prefers a child element
 * made for the user's language.
 */
#include "ui/skin/SkinReader.h"

#include "platform/base/Format.h"
#include "platform/base/Locale.h"
#include "platform/graphics/Fonts.h"
#include "ui/skin/IXmlNode.h"

namespace {

constexpr int kMaxMeasure = 4096;
constexpr int kMaxPoints = 200;
constexpr std::size_t kMaxString = 39;

/// A position or an inset.
int ReadOffset(const IXmlNode& element, std::u16string_view name) {
    return std::clamp(element.GetIntAttribute(name, 0), -kMaxMeasure, kMaxMeasure);
}

/// A length or a count.
int ReadAmount(const IXmlNode& element, std::u16string_view name, int fallback = 0) {
    // The fallback is clamped as well, so it must itself lie between 0 and kMaxMeasure to come
    // through unchanged.
    return std::clamp(element.GetIntAttribute(name, fallback), 0, kMaxMeasure);
}

// An x of 5000 becomes 4096 and a w of -5 becomes 0. The sum of x and w is thus at most 8192.
RECT ReadRect(const IXmlNode& element) {
    return RECT::At(ReadOffset(element, u"x"), ReadOffset(element, u"y"), ReadAmount(element, u"w"),
                    ReadAmount(element, u"h"));
}

std::u16string ReadString(const IXmlNode& element, std::u16string_view name) {
    return std::u16string(CutText(element.GetStringAttribute(name, u""), kMaxString));
}

// The mask's attribute is the image's with "_mask" added, so "img_pressed" goes with
// "img_pressed_mask". An attribute that is missing gives a bitmap without a name, whose handle is
// null.
SkinImage ReadImage(const IXmlNode& element, const std::u16string& name) {
    return {SkinBitmap(ReadString(element, name)), SkinBitmap(ReadString(element, name + u"_mask"))};
}

// The fallback decides what a missing number means: 0 for the default font, kNotGiven for a
// control's own. A missing face is an empty string in both cases.
FontDescription ReadFontDescription(const IXmlNode& element, int fallback) {
    return {element.GetIntAttribute(u"fsize", fallback), element.GetIntAttribute(u"fweight", fallback),
            element.GetIntAttribute(u"fquality", fallback), ReadString(element, u"fname")};
}

SharedFont MakeFont(const FontDescription& description) {
    constexpr int kPointsPerInch = 72;
    const int pixelsPerInch = GetDeviceCaps(UniqueDC(CreateCompatibleDC(nullptr)).get(), LOGPIXELSY);
    // Clamped before the multiplication below, so that a huge size in a skin cannot overflow it.
    const int points = std::clamp(description.points, 0, kMaxPoints);
    // Adding half of 72 rounds to the nearest pixel: 10 points at 96 pixels per inch give (960 +
    // 36) / 72 = 13. The minus sign makes GDI take this as the height of the characters and not of
    // the whole cell.
    const LOGFONT font{
        .lfHeight = -((points * pixelsPerInch + kPointsPerInch / 2) / kPointsPerInch),
        .lfWeight = description.weight,
        .lfQuality = description.quality == 1 ? CLEARTYPE_QUALITY : DEFAULT_QUALITY,
        .lfFaceName = description.face,
    };
    return UniqueFont(CreateFontIndirectW(font));
}

}  // namespace

// A language identifier of 0x040C gives "L040C". Tags match exactly, so the skin must write the
// four hexadecimal digits in upper case.
SkinReader::SkinReader() : m_languageTag(Format(u"L%04X", GetUserDefaultLangID())) {}

void SkinReader::ReadDefaults(IXmlNode& fontElement) {
    // When there is a child for the language, the font and the colours all come from it, and
    // nothing that it lacks is taken from the outer element.
    const IXmlNode& element = ForLanguage(fontElement);
    m_defaultFont = ReadFontDescription(element, 0);
    // The whole set is replaced, so a colour that this skin lacks becomes CLR_NONE and does not
    // linger from the skin before.
    SkinDefaults::Instance() = {
        .font = MakeFont(m_defaultFont),
        .color = element.GetColorAttribute(u"clr", CLR_NONE),
        .selectedColor = element.GetColorAttribute(u"selclr", CLR_NONE),
        .disabledColor = element.GetColorAttribute(u"disclr", CLR_NONE),
    };
}

SharedFont SkinReader::CreateSkinFont(const FontDescription& description) const {
    // Null lets FontOrDefault look up the default at the time of use, so such a control follows a
    // later change of the default font.
    if (description == FontDescription{})
        return nullptr;
    const auto number = [&](int FontDescription::*field) {
        // Only kNotGiven counts as blank; a given 0 stays 0. With 12 points and no weight, over a
        // default of 10 points and weight 700, the result has 12 points and weight 700.
        return description.*field == FontDescription::kNotGiven ? m_defaultFont.*field : description.*field;
    };
    return MakeFont({number(&FontDescription::points), number(&FontDescription::weight),
                     number(&FontDescription::quality),
                     description.face.empty() ? m_defaultFont.face : description.face});
}

// Only the font looks at the language child; the place, colours and image come from the element
// itself.
LabelSkin SkinReader::ReadLabel(IXmlNode& element) const {
    return {
        .rect = ReadRect(element),
        .align = TextAlign(element.GetIntAttribute(u"align", 0)),
        .color = element.GetColorAttribute(u"clr", SkinDefaults::Instance().color),
        .background = element.GetColorAttribute(u"bgclr", CLR_NONE),
        .backgroundImage = SkinBitmap(ReadString(element, u"img")),
        .font = ReadFont(element),
    };
}

EditBoxSkin SkinReader::ReadEditBox(IXmlNode& element) const {
    return {ReadLabel(element), InputType(element.GetIntAttribute(u"sip", 0)),
            element.GetIntAttribute(u"focus_sel", 0) != 0};
}

ButtonSkin SkinReader::ReadButton(IXmlNode& element) const {
    // Read ahead of the rest because it is also the fallback for the shadow, which then has the
    // same colour as the text.
    const COLORREF color = element.GetColorAttribute(u"clr", SkinDefaults::Instance().color);
    return {
        .rect = ReadRect(element),
        .normal = ReadImage(element, u"img"),
        .pressed = ReadImage(element, u"img_pressed"),
        .disabled = ReadImage(element, u"img_disable"),
        .focused = ReadImage(element, u"img_selected"),
        .color = color,
        .shadowColor = element.GetColorAttribute(u"shadowclr", color),
        .pressedColor = element.GetColorAttribute(u"selclr", SkinDefaults::Instance().selectedColor),
        .font = ReadFont(element),
    };
}

PictureSkin SkinReader::ReadIcon(IXmlNode& element) const {
    return {ReadRect(element), ReadAmount(element, u"border"), element.GetColorAttribute(u"borderclr", 0),
            ReadImage(element, u"img")};
}

// Shares PictureSkin with the icons, but the second value is here a line style, where an icon has
// the width of its border.
PictureSkin SkinReader::ReadSeparator(IXmlNode& element) const {
    return {ReadRect(element), element.GetIntAttribute(u"linestyle", 0),
            element.GetColorAttribute(u"clr", RGB(192, 192, 192)), ReadImage(element, u"img")};
}

ColorBlockSkin SkinReader::ReadColorBlock(IXmlNode& element) const {
    return {ReadRect(element), element.GetColorAttribute(u"clr", 0), element.GetIntAttribute(u"alpha", 255)};
}

ListViewSkin SkinReader::ReadListView(IXmlNode& element) const {
    return {ReadRect(element), ReadAmount(element, u"itemheight")};
}

// A ui_style other than 1 means the standard look. The default width stands in only when min_w is
// missing; a malformed one gives 0.
MenuSkin SkinReader::ReadMenu(IXmlNode& element) const {
    constexpr int kDefaultMinWidth = 160;
    return {
        .rect = ReadRect(element),
        .look = element.GetIntAttribute(u"ui_style", 0) == 1 ? MenuSkin::Look::Compact : MenuSkin::Look::Standard,
        .leftInset = ReadOffset(element, u"itemshift1"),
        .rightInset = ReadOffset(element, u"itemshift2"),
        .itemHeight = ReadAmount(element, u"itemheight"),
        .rows = ReadAmount(element, u"rows"),
        .pagedRows = ReadAmount(element, u"navi_rows"),
        .minWidth = ReadAmount(element, u"min_w", kDefaultMinWidth),
        .background = element.GetColorAttribute(u"bgclr", 0),
        .borderColor = element.GetColorAttribute(u"borderclr", 0),
        .highlight = element.GetColorAttribute(u"selbgclr", 0),
        .highlightBottom = element.GetColorAttribute(u"selfgclr", 0),
        .highlightMask = element.GetColorAttribute(u"maskclr", 0),
        .color = element.GetColorAttribute(u"clr", SkinDefaults::Instance().color),
        .selectedColor = element.GetColorAttribute(u"selclr", SkinDefaults::Instance().selectedColor),
        .upArrow = ReadImage(element, u"img_arrow_up"),
        .downArrow = ReadImage(element, u"img_arrow_dn"),
        .subMenuArrow = ReadImage(element, u"img_arrow_rt"),
        .font = ReadFont(element),
    };
}

MsgBoxSkin SkinReader::ReadMsgBox(IXmlNode& element) const {
    return {ReadRect(element), ReadString(element, u"img_top"), ReadString(element, u"img_bottom")};
}

// The search moves the element's child cursor, so this must not be called on an element whose
// children are being walked.
IXmlNode& SkinReader::ForLanguage(IXmlNode& element) const {
    IXmlNode* localized = element.FindChild(m_languageTag);
    return localized ? *localized : element;
}

SharedFont SkinReader::ReadFont(IXmlNode& element) const {
    // With kNotGiven as the fallback, CreateSkinFont can tell a missing number from a 0.
    return CreateSkinFont(ReadFontDescription(ForLanguage(element), FontDescription::kNotGiven));
}
