/*
 * Spreads an angle over four edit boxes and a pair of hemisphere buttons, and puts it together
 * again. Build has to run first, since it stores the control pointers that the other methods use
 * untested. Set fills the boxes and notes how they read, which is what later comparisons go by.
 * The hemisphere itself is held in m_isPositive, and the buttons only display it.
 */
#include "app/editor/CoordinateLine.h"

#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"

namespace {

constexpr UINT kHundredthsPerSecond = 100;
constexpr int kOffScreen = -200;

// Indexed by Unit, so the order must match the enumeration. The tag and the line's suffix complete
// the names of the controls in the skin.
constexpr struct {
    WCHAR tag;
    std::u16string_view sign;
    std::u16string_view placeholder;
} kUnits[] = {{u'd', u"°", u"123"}, {u'm', u"'", u"45"}, {u's', u"\"", u"00"}, {u'p', u".", u"00"}};

}  // namespace

LayoutItem& CoordinateLine::Build(PageBuilder& page, IEditBoxListener& listener) {
    LayoutItem& line = page.Row({}, {
                                        BuildUnit(page, kDegrees, u"edit_geo_editcell_bg1"),
                                        BuildUnit(page, kMinutes, u"edit_geo_editcell_bg2"),
                                        BuildUnit(page, kSeconds, u"edit_geo_editcell_bg2"),
                                        page.Overlay({}, {page.Cell(page.Take(m_positive.button, m_positiveButton)),
                                                          page.Cell(page.Take(m_negative.button, m_negativeButton))}),
                                    });
    // Moved away instead of hidden, because Show makes all of m_parts visible again, this box and
    // its sign included.
    TakeBox(page, kHundredths).SetX(kOffScreen);
    TakeSign(page, kHundredths).SetX(kOffScreen);
    for (CBmpEditBox* box : m_boxes)
        box->SetListener(&listener);
    return line;
}

LayoutItem& CoordinateLine::BuildUnit(PageBuilder& page, Unit unit, std::u16string_view background) {
    // Copied, since minutes and seconds share one background from the skin.
    CBmpBase& cell = *m_parts.emplace_back(&page.Copy<CBmpImage>(background));
    return page.Row({},
                    {
                        page.Overlay({}, {page.Cell(cell), page.Cell(TakeBox(page, unit), {.padding = {2, 2, 2, 2}})}),
                        page.Cell(TakeSign(page, unit), {.padding = {1, 0, 0, 0}}),
                    });
}

CBmpEditBox& CoordinateLine::TakeBox(PageBuilder& page, Unit unit) {
    CBmpEditBox& box = page.Take(Format(u"edit_editbox_geo_%c%s", kUnits[unit].tag, m_suffix), m_boxes[unit]);
    box.SetText(kUnits[unit].placeholder);
    box.SetFiltersInput(unit != kHundredths);
    m_parts.push_back(&box);
    return box;
}

CBmpBase& CoordinateLine::TakeSign(PageBuilder& page, Unit unit) {
    auto& label = page.Take<CBmpLabel>(Format(u"edit_geo_%c%s", kUnits[unit].tag, m_suffix));
    label.SetText(kUnits[unit].sign);
    return *m_parts.emplace_back(&label);
}

void CoordinateLine::Set(const GeoCode_DMS::Part& angle) {
    // Seconds are cut to whole hundredths and then split: 13.256 becomes 1325, which gives 13 in
    // one box and 25 in the other.
    const auto hundredths = UINT(double{angle.seconds} * kHundredthsPerSecond);
    m_boxes[kDegrees]->SetText(Format(u"%u", angle.degrees));
    m_boxes[kMinutes]->SetText(Format(u"%02u", angle.minutes));
    m_boxes[kSeconds]->SetText(Format(u"%02u", hundredths / kHundredthsPerSecond));
    m_boxes[kHundredths]->SetText(Format(u"%02u", hundredths % kHundredthsPerSecond));
    m_isPositive = angle.hemisphere == m_positive.code;
    // Keeps what the boxes read, not the angle passed in. After 13.256 they read 13.25, and
    // against the original value an untouched line would look changed.
    m_asSet = Get();
}

GeoCode_DMS::Part CoordinateLine::Get() const {
    // The reverse of Set: 13 and 25 make 1325 hundredths, or 13.25 seconds.
    const UINT hundredths = ReadBox(kSeconds) * kHundredthsPerSecond + ReadBox(kHundredths);
    return {m_isPositive ? m_positive.code : m_negative.code, ReadBox(kDegrees), ReadBox(kMinutes),
            float(hundredths) / kHundredthsPerSecond};
}

UINT CoordinateLine::ReadBox(Unit unit) const {
    return ParseUnsigned(m_boxes[unit]->GetText());
}

void CoordinateLine::Show(bool visible) {
    for (CBmpBase* part : m_parts)
        part->Show(visible);
    // The buttons are kept out of m_parts because showing both would display two hemispheres at
    // once.
    ShowButtons(visible);
}

void CoordinateLine::ToggleHemisphere() {
    m_isPositive = !m_isPositive;
    ShowButtons(true);
    // The two buttons lie over each other, so the area of one stands for both.
    m_positiveButton->Invalidate();
}

void CoordinateLine::ShowButtons(bool visible) {
    m_positiveButton->Show(visible && m_isPositive);
    m_negativeButton->Show(visible && !m_isPositive);
}

bool CoordinateLine::HasBox(const CBmpBase* control) const {
    return std::ranges::find(m_boxes, control) != m_boxes.end();
}
