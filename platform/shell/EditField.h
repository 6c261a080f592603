#pragma once

#include <vector>

#include "platform/graphics/Fonts.h"
#include "platform/shell/Control.h"

/// The class "EDIT". Its caret does not blink, so a phone that waits for typing is an idle one.
class EditField : public Control {
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;
    void OnTextChanged() override;
    void OnPenDown(POINT point) override;
    void OnPenMove(POINT point) override;
    void OnKeyDown(UINT key) override;

    void OnCharacter(WCHAR unit);
    void ReplaceSelection(std::u16string_view replacement);
    void DeleteTowards(std::size_t position);
    void Select(std::size_t anchor, std::size_t caret);
    void MoveCaret(std::size_t position) { Select(position, position); }
    void ScrollToCaret(int width);

    std::size_t SelectionStart() const { return std::min(m_anchor, m_caret); }
    std::size_t SelectionEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }

    // Positions are counted in units of the text, and x from the text's left edge.
    std::size_t Before(std::size_t position) const;
    std::size_t After(std::size_t position) const;
    std::size_t PositionAt(int x) const;
    int XOf(std::size_t position) const;

    std::vector<TextCluster> m_clusters;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    int m_scroll = 0;
    bool m_focused = false;

    /// The first half of a surrogate pair, kept out of the text until the second comes.
    WCHAR m_leadSurrogate = 0;
};
