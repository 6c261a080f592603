#pragma once

#include <vector>

#include "app/page/PageBuilder.h"
#include "engine/GeoCodeUtility.h"
#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpEditBox.h"

/// The latitude or the longitude in the editor: boxes for degrees, minutes and seconds, and a button for the
/// hemisphere. A fourth box, off the screen, carries the hundredths of a second through an edit.
class CoordinateLine {
public:
    enum Unit { kDegrees, kMinutes, kSeconds, kHundredths, kUnitCount };

    struct Hemisphere {
        GeoHemisphere code;
        std::u16string_view button;
    };

    /// The suffix ends the names of the line's boxes and labels in the skin.
    CoordinateLine(std::u16string_view suffix, Hemisphere positive, Hemisphere negative)
        : m_suffix(suffix), m_positive(positive), m_negative(negative) {}

    LayoutItem& Build(PageBuilder& page, IEditBoxListener& listener);

    void Set(const GeoCode_DMS::Part& angle);

    /// As the boxes have it, which may be out of range.
    GeoCode_DMS::Part Get() const;

    /// Whether it reads otherwise than when it was set.
    bool IsChanged() const { return Get() != m_asSet; }

    void Show(bool visible);
    void ToggleHemisphere();

    /// For when the user has changed another of the boxes: they would only blur what was typed.
    void ClearHundredths() { m_boxes[kHundredths]->SetText(u"00"); }

    CBmpEditBox& GetBox(Unit unit) const { return *m_boxes[unit]; }
    bool HasBox(const CBmpBase* control) const;
    bool HasButton(const CBmpBase* control) const { return control == m_positiveButton || control == m_negativeButton; }

private:
    LayoutItem& BuildUnit(PageBuilder& page, Unit unit, std::u16string_view background);
    CBmpEditBox& TakeBox(PageBuilder& page, Unit unit);
    CBmpBase& TakeSign(PageBuilder& page, Unit unit);
    UINT ReadBox(Unit unit) const;
    void ShowButtons(bool visible);

    const std::u16string_view m_suffix;
    const Hemisphere m_positive;
    const Hemisphere m_negative;

    bool m_isPositive = true;
    GeoCode_DMS::Part m_asSet{};

    std::array<CBmpEditBox*, kUnitCount> m_boxes{};
    std::vector<CBmpBase*> m_parts;  ///< all but the buttons
    CBmpButton* m_positiveButton = nullptr;
    CBmpButton* m_negativeButton = nullptr;
};
