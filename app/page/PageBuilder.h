#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "ui/layout/LayoutCell.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/OverlayLayout.h"
#include "ui/skin/BmpBuilder.h"
#include "ui/util/DebugLog.h"

using LayoutItems = std::vector<std::unique_ptr<LayoutItem>>;

struct CellStyle {
    Edges padding;
    LayoutCell::Align vertical = LayoutCell::Align::Near;
    unsigned flags = 0;  ///< of LayoutItem::Flags; with none the control keeps its size
    int minimumHeight = 0;
};

struct BoxStyle {
    Edges margins;
    int spacing = 0;
};

/// Lets a page be written down as nested rows and columns. Controls are drawn in the order in which they are taken or
/// made.
class PageBuilder {
public:
    using Children = std::initializer_list<std::reference_wrapper<LayoutItem>>;

    /// What is built goes into `controls` and `items`, and outlives this.
    PageBuilder(const BmpBuilder& skin, HWND window, CBmpControlList& controls, LayoutItems& items)
        : m_skin(skin), m_window(window), m_controls(controls), m_items(items) {}

    /// Puts a control of the skin on the page. A blank one stands in for a control that the skin could not make.
    template <typename Control>
    Control& Take(std::u16string_view name) {
        if (Control* control = m_skin.FindControl<Control>(name)) {
            m_controls.Add(control);
            return *control;
        }
        LogFailure(name);
        return Adopt<Control>();
    }

    /// The same, keeping it in `member` too.
    template <typename Control>
    Control& Take(std::u16string_view name, Control*& member) {
        return *(member = &Take<Control>(name));
    }

    template <typename Control>
    Control& Make(typename Control::Skin values) {
        Control& control = Adopt<Control>();
        control.Create(m_window, {}, std::move(values));
        return control;
    }

    /// Makes another control like one of the skin.
    template <typename Control>
    Control& Copy(std::u16string_view name) {
        const Control* pattern = m_skin.FindControl<Control>(name);
        if (!pattern)
            LogFailure(name);
        return Make<Control>(pattern ? pattern->GetSkin() : typename Control::Skin{});
    }

    LayoutItem& Cell(CBmpBase& control, const CellStyle& style = {});
    LayoutItem& Row(const BoxStyle& style, Children children);
    LayoutItem& Column(const BoxStyle& style, Children children);
    LayoutItem& Overlay(const Edges& margins, Children children);

private:
    template <typename Control>
    Control& Adopt() {
        auto owned = std::make_unique<Control>();
        Control& control = *owned;
        m_controls.Adopt(std::move(owned));
        return control;
    }

    template <typename Item>
    Item& NewItem() {
        return static_cast<Item&>(*m_items.emplace_back(std::make_unique<Item>()));
    }

    const BmpBuilder& m_skin;
    HWND m_window;
    CBmpControlList& m_controls;
    LayoutItems& m_items;
};

/// Marks an item that takes the height of its row and has no say in it.
LayoutItem& Excluded(LayoutItem& item);
