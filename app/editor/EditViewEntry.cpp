// Typing into the boxes, moving between them, and keeping the active one in view.

#include "app/editor/EditView.h"
#include "platform/windows/Display.h"

using enum CoordinateLine::Unit;

bool EditView::OnKeyUp(UINT key, LPARAM keyData) {
    if (RecordPage::OnKeyUp(key, keyData))
        return true;
    if (key != VK_DOWN || CBmpEditBox::GetActive())
        return false;
    EnterBox(*m_nameBox);
    return true;
}

bool EditView::OnLButtonDown(POINT pen, CBmpBase*& pressed) {
    const bool handled = RecordPage::OnLButtonDown(pen, pressed);
    const CBmpEditBox* active = CBmpEditBox::GetActive();
    const bool onPosition =
        pressed == m_positionPanel || m_latitude.HasButton(pressed) || m_longitude.HasButton(pressed);
    if (pressed != active && !(onPosition && LineOf(active)))
        CBmpEditBox::Activate(nullptr);
    return handled;
}

bool EditView::OnLButtonUp(POINT pen) {
    const bool handled = RecordPage::OnLButtonUp(pen);
    if (m_inputPanelShown) {
        StopScrolling();
        ScrollActiveBoxIntoView();
    }
    return handled;
}

void EditView::OnSip(const RECT&, const SIPINFO& panel) {
    DebugLog(u"EditView::OnSip");
    if (panel.fdwFlags & (SIPF_ON | SIPF_DOCKED)) {
        m_inputPanelShown = panel.fdwFlags & SIPF_ON;
        DebugLog(m_inputPanelShown ? u"SIPF_ON" : u"SIPF_DOCKED");
    }
    StopScrolling();
    if (m_inputPanelShown)
        ScrollActiveBoxIntoView();
    else
        KeepScrollInRange();
}

void EditView::OnEditBoxNavi(CBmpEditBox& box, UINT key) {
    DebugLog(u"%s(%d)", "EditView::OnEditBoxNavi", key);
    if (CBmpEditBox* next = NextBox(box, key))
        EnterBox(*next);
}

CBmpEditBox* EditView::NextBox(const CBmpEditBox& from, UINT key) const {
    const auto lat = [this](CoordinateLine::Unit unit) { return &m_latitude.GetBox(unit); };
    const auto lon = [this](CoordinateLine::Unit unit) { return &m_longitude.GetBox(unit); };
    const struct {
        CBmpEditBox *from, *enter, *down, *up, *right, *left;
    } chain[] = {
        // clang-format off
        {m_nameBox,     m_phoneBox,    m_phoneBox,    nullptr,       nullptr,       nullptr},
        {m_phoneBox,    m_addressBox,  m_addressBox,  m_nameBox,     nullptr,       nullptr},
        {m_addressBox,  m_noteBox,     m_noteBox,     m_phoneBox,    nullptr,       nullptr},
        {m_noteBox,     lat(kDegrees), lat(kDegrees), m_addressBox,  nullptr,       nullptr},
        {lat(kDegrees), lat(kMinutes), lon(kDegrees), m_noteBox,     lat(kMinutes), nullptr},
        {lat(kMinutes), lat(kSeconds), lon(kMinutes), m_noteBox,     lat(kSeconds), lat(kDegrees)},
        {lat(kSeconds), lon(kDegrees), lon(kSeconds), m_noteBox,     lon(kDegrees), lat(kMinutes)},
        {lon(kDegrees), lon(kMinutes), nullptr,       lat(kDegrees), lon(kMinutes), lat(kSeconds)},
        {lon(kMinutes), lon(kSeconds), nullptr,       lat(kMinutes), lon(kSeconds), lon(kDegrees)},
        {lon(kSeconds), nullptr,       nullptr,       lat(kSeconds), nullptr,       lon(kMinutes)},
        // clang-format on
    };
    for (const auto& link : chain) {
        if (link.from != &from)
            continue;
        switch (key) {
        case VK_RETURN:
            return link.enter;
        case VK_DOWN:
            return link.down;
        case VK_UP:
            return link.up;
        case VK_RIGHT:
            return link.right;
        case VK_LEFT:
            return link.left;
        }
    }
    return nullptr;
}

void EditView::EnterBox(CBmpEditBox& box) {
    CBmpEditBox::Activate(&box);
    if (m_inputPanelShown)
        ScrollActiveBoxIntoView();
}

void EditView::ScrollActiveBoxIntoView() {
    const CBmpEditBox* active = CBmpEditBox::GetActive();
    if (!active)
        return;
    const RECT& target = LineOf(active) ? m_positionPanel->GetRect() : active->GetRect();
    const int visibleHeight = SipGetInfo().rcVisibleDesktop.bottom - kBarHeight;
    const int centred = GetContent().GetY() + (visibleHeight - target.Height()) / 2 - target.top;

    // Further than the form's end, it would jump back as the box is left, and pull a button from under the pen.
    ScrollTo(std::min(0, std::max(centred, visibleHeight - GetContent().GetHeight())));
}

std::u16string EditView::FilterText(CBmpEditBox& box, std::u16string text) {
    // A stored text may break the rules, and must not suffer from being passed through.
    if (IsUntouched(box.GetText(), text))
        return box.GetText();
    const EntryKind kind = KindOf(box);
    if (CoordinateLine* line = LineOf(&box); line && kind != EntryKind::Hundredths)
        line->ClearHundredths();
    return ApplyEntryRule(kind, text, m_record ? m_record->GetName() : u"Vestiga");
}

std::u16string EditView::FilterInput(CBmpEditBox& box, std::u16string text, int& caret) {
    return ApplyInputLimit(KindOf(box), text, caret);
}

EntryKind EditView::KindOf(const CBmpEditBox& box) {
    const CoordinateLine* line = LineOf(&box);
    if (!line)
        return &box == m_nameBox ? EntryKind::Name : &box == m_phoneBox ? EntryKind::Phone : EntryKind::LongText;
    if (&box == &line->GetBox(kDegrees))
        return line == &m_latitude ? EntryKind::LatitudeDegrees : EntryKind::LongitudeDegrees;
    return &box == &line->GetBox(kHundredths) ? EntryKind::Hundredths : EntryKind::MinutesOrSeconds;
}

CoordinateLine* EditView::LineOf(const CBmpEditBox* box) {
    return m_latitude.HasBox(box) ? &m_latitude : m_longitude.HasBox(box) ? &m_longitude : nullptr;
}
