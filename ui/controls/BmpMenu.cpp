#include "ui/controls/BmpMenu.h"

#include "platform/graphics/Fonts.h"
#include "ui/util/SystemHelpers.h"

void CBmpMenu::Reload(Skin skin) {
    SkinnedControl::Reload(std::move(skin));
    SetPressed(false);
    m_selected = 0;
    LayOut();
}

void CBmpMenu::SetItems(std::vector<BmpMenuItem> items) {
    m_items = std::move(items);
    LayOut();
}

void CBmpMenu::SetForcedPaging(bool on) {
    m_forcedPaging = on;
}

void CBmpMenu::Show(bool visible) {
    SkinnedControl::Show(visible);
    if (m_subMenu)
        m_subMenu->Show(false);
    if (!visible) {
        Refresh();
        m_forcedPaging = false;
        return;
    }

    LayOut();
    m_selectionShown = IsSmartphone();
    const auto usable =
        std::ranges::find_if(m_items, [](const auto& item) { return item.enabled && !item.isSeparator; });
    m_selected = usable == m_items.end() ? 0 : int(usable - m_items.begin());
}

void CBmpMenu::Open() {
    Host().StartTransition(*this, Transition::MenuOpen, GetRect());
}

void CBmpMenu::Back() {
    CBmpMenu* subMenu = GetOpenSubMenu();
    if (!subMenu) {
        Dismiss();
        return;
    }
    Host().StartTransition(*this, Transition::MenuClose, subMenu->GetRect());
    subMenu->Show(false);
    SetFirstRow(GetNearestRow());
    Open();
}

void CBmpMenu::Close() {
    Host().OnMenuClosed(*this);
    Show(false);
    Invalidate();
}

void CBmpMenu::OpenSubMenu(int row) {
    if (row < 0 || row >= GetCount())
        return;
    m_subMenu.reset();
    Host().StartTransition(*this, Transition::MenuClose, GetRect());

    m_subMenu = MakeSubMenu();
    m_subMenu->Create(GetWindow(), u"Sub Popup Menu", GetSkin());
    m_subMenu->SetHost(&Host());
    m_subMenu->m_parent = this;
    m_subMenu->SetItems(m_items[row].subItems);
    m_subMenu->SetForcedPaging(m_forcedPaging);
    m_subMenu->Show(true);
    m_subMenu->Open();
}

void CBmpMenu::InvalidateRows(int first, int last) {
    const int top = std::max(0, std::min(first, last)), bottom = std::max({0, first, last}) + 1;
    Host().InvalidateRect(
        *this, RECT::At(GetX(), GetY() + top * GetItemHeight(), GetWidth(), (bottom - top) * GetItemHeight()));
}

void CBmpMenu::Invalidate() {
    if (m_subMenu)
        m_subMenu->Invalidate();
    InvalidateArea(GetRect());
}

void CBmpMenu::LoadImages() {
    GetSkin().upArrow.Load();
    GetSkin().downArrow.Load();
    GetSkin().subMenuArrow.Load();
}

void CBmpMenu::ReleaseResources(Release release) {
    SkinnedControl::ReleaseResources(release);
    m_rowsBitmap.reset();
    m_snapshot.reset();
    m_backdrop.reset();
}

bool CBmpMenu::OnKeyDown(UINT key, LPARAM keyData) {
    if (!IsEnabled())
        return true;
    if (CBmpMenu* subMenu = GetOpenSubMenu()) {
        if (subMenu->OnKeyDown(key, keyData))
            return true;
        if (key == VK_LEFT) {
            subMenu->Show(false);
            Invalidate();
        }
        return key == VK_LEFT;
    }

    const BmpMenuItem* item = GetSelectedItem();
    switch (key) {
    case VK_RETURN:
    case VK_RIGHT:
        if (item && item->enabled && item->opensSubMenu)
            OpenSubMenu(m_selected);
        else if (item && key == VK_RETURN)
            Choose(*item);
        return true;
    case VK_LEFT:
        if (!m_parent)
            Dismiss();
        return !m_parent;
    case VK_UP:
    case VK_DOWN:
        if (!m_items.empty())
            MoveSelection(key == VK_UP ? -1 : 1);
        return !m_items.empty();
    default:
        return false;
    }
}

bool CBmpMenu::OnKeyUp(UINT key, LPARAM keyData) {
    if (CBmpMenu* subMenu = GetOpenSubMenu(); subMenu && subMenu->OnKeyUp(key, keyData))
        return true;
    if (key != VK_ESCAPE)
        return false;
    Show(false);
    InvalidateArea(GetSkin().rect);
    return true;
}

CBmpMenu* CBmpMenu::GetOpenSubMenu() const {
    return m_subMenu && m_subMenu->IsVisible() ? m_subMenu.get() : nullptr;
}

CBmpMenu::Zone CBmpMenu::ZoneAt(int y) const {
    const RECT rows = GetRowsArea();
    return y < rows.top ? Zone::UpArrow : y >= rows.bottom ? Zone::DownArrow : Zone::Rows;
}

bool CBmpMenu::CanPage(Zone arrow) const {
    return arrow == Zone::UpArrow ? m_firstRow > 0
                                  : arrow == Zone::DownArrow && m_firstRow + m_visibleRows < GetCount();
}

std::optional<int> CBmpMenu::SelectableRowAt(int y) const {
    const int row = (m_offset + y - GetRowsArea().top) / GetItemHeight();
    if (row < 0 || row >= GetCount() || m_items[row].isSeparator)
        return std::nullopt;
    return row;
}

void CBmpMenu::TapSelectedRow() {
    const BmpMenuItem* item = GetSelectedItem();
    if (item && item->enabled && !item->subItems.empty())
        OpenSubMenu(m_selected);
    else if (item)
        Choose(*item);
}

void CBmpMenu::Page(Zone arrow) {
    if (CanPage(arrow))
        ScrollTo(m_firstRow + (arrow == Zone::UpArrow ? -m_visibleRows : m_visibleRows), Transition::MenuPage);
}

void CBmpMenu::DragRows(int pixels) {
    // The rows can be pulled by one more than there is, at either end.
    const int limit = GetItemHeight() * (GetCount() + 1) - GetRowsArea().Height();
    m_offset = std::max(-GetItemHeight(), std::min(m_offset + pixels, limit));
    Repaint();
}

void CBmpMenu::SnapRows() {
    ScrollTo(GetNearestRow(), Transition::MenuSnap);
}

void CBmpMenu::Repaint() {
    Host().InvalidateRect(*this, GetRect());
}

const BmpMenuItem* CBmpMenu::GetSelectedItem() const {
    return m_selected < GetCount() ? &m_items[m_selected] : nullptr;
}

std::u16string CBmpMenu::GetItemText(const BmpMenuItem& item) {
    return item.textId != 0 ? LoadText(item.textId) : Host().GetItemText(*this, item.id);
}

/// The menu keeps the bottom right corner of the skin's rectangle.
void CBmpMenu::LayOut() {
    const Skin& skin = GetSkin();
    const int itemHeight = GetItemHeight(), room = skin.rect.Height();
    int height = 0;
    if (IsCompact()) {
        m_paged = m_forcedPaging || room / itemHeight < GetCount();
        m_arrowHeight = m_paged ? itemHeight / 2 : 0;
        m_visibleRows = std::max(0, room - 2 * m_arrowHeight) / itemHeight;
        height = 2 * m_arrowHeight + itemHeight * std::min(m_visibleRows, GetCount());
    } else {
        m_paged = m_forcedPaging || skin.rows < GetCount();
        m_arrowHeight = m_paged ? std::max(0, room - skin.pagedRows * itemHeight) / 2 : 0;
        m_visibleRows = m_paged ? skin.pagedRows : skin.rows;
        const bool fillsPage = m_paged && GetCount() >= m_visibleRows;
        height = fillsPage ? room : std::min(room, 2 * m_arrowHeight + itemHeight * GetCount());
    }
    const int width = IsCompact() ? MeasureCompactWidth() : skin.rect.Width();
    SetRect(RECT::At(skin.rect.right - width, skin.rect.bottom - height, width, height));
    SetFirstRow(0);
}

int CBmpMenu::MeasureCompactWidth() {
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const ScopedSelection font(dc.get(), GetFont());
    int widest = 0;
    for (const BmpMenuItem& item : m_items)
        widest = std::max(widest, GetTextExtentPoint(dc.get(), GetItemText(item)).cx);

    const Skin& skin = GetSkin();
    return std::min(skin.rect.Width(), std::max(skin.minWidth, widest + skin.leftInset + skin.rightInset));
}

RECT CBmpMenu::GetRowsArea() const {
    return GetRect().Inset(0, m_arrowHeight);
}

RECT CBmpMenu::GetArrowZone(Zone arrow) const {
    return RECT::At(GetX(), arrow == Zone::UpArrow ? GetY() : GetRowsArea().bottom, GetWidth(), m_arrowHeight);
}

int CBmpMenu::GetNearestRow() const {
    return int(float(m_offset) / float(GetItemHeight()) + 0.5f);
}

void CBmpMenu::SetFirstRow(int row) {
    m_firstRow = std::max(0, std::min(row, GetCount() - m_visibleRows));
    m_offset = m_firstRow * GetItemHeight();
}

void CBmpMenu::ScrollTo(int firstRow, Transition transition) {
    m_offsetBeforeScroll = m_offset;
    SetFirstRow(firstRow);
    Host().StartTransition(*this, transition, GetRect());
}

void CBmpMenu::MoveSelection(int step) {
    const auto wrapped = [this](int row) { return (row + GetCount()) % GetCount(); };
    if (m_selectionShown && m_selected >= m_firstRow && m_selected < m_firstRow + m_visibleRows)
        m_selected = IsCompact() ? wrapped(m_selected + step) : std::clamp(m_selected + step, 0, GetCount() - 1);
    else
        m_selected = std::min(m_firstRow, GetCount() - 1);
    if (m_items[m_selected].isSeparator)
        m_selected = wrapped(m_selected + step);

    m_selectionShown = true;
    SetFirstRow(std::min(m_selected, std::max(m_firstRow, m_selected - m_visibleRows + 1)));
    Repaint();
}

/// A choice in a sub-menu ends the whole menu, and the host hears of it from the menu that it knows.
void CBmpMenu::Choose(const BmpMenuItem& item) {
    if (!item.enabled || item.isSeparator)
        return;
    const int command = item.id;
    CBmpMenu* top = this;
    while (top->m_parent)
        top = top->m_parent;
    top->Dismiss();
    top->Host().OnControlNotify(*top, command);
}

void CBmpMenu::Dismiss() {
    Show(false);
    InvalidateArea(GetSkin().rect);
    Host().OnMenuClosed(*this);
}
