#pragma once

#include "ui/controls/SkinnedControl.h"

class CBmpLabel;

class ILabelListener {
public:
    virtual void OnLabelClicked(CBmpLabel& label) = 0;

protected:
    ~ILabelListener() = default;
};

/// A text: on one line and cut with an ellipsis, or wrapped.
class CBmpLabel : public SkinnedControl<LabelSkin> {
public:
    const std::u16string& GetText() const { return m_text; }

    /// Repaints, unless the text is the same.
    void SetText(std::u16string_view text);
    void SetTextFromResource(UINT id);
    void SetWordWrap(bool on) { m_wordWrap = on; }

    /// While on, the label is as high as its text; the layout is not told. Off puts it back where the skin has it.
    void SetAutoHeight(bool on);
    void SetListener(ILabelListener* listener) { m_listener = listener; }

    /// Draws any text in this label's manner and size, as lists do for their rows.
    void DrawTextAt(std::u16string_view text, HDC dc, POINT at) const;

    /// The height that a text needs in this label's manner and in the rectangle's width.
    int MeasureText(const RECT& rect, std::u16string_view text) const;

    void Draw(HDC dc, const RECT& paintRect) override;
    void Paint(HDC dc) override;
    bool OnLButtonDown(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;

private:
    UINT TextFormat() const;
    void FitHeight();

    std::u16string m_text;
    bool m_wordWrap = false;
    bool m_autoHeight = false;
    ILabelListener* m_listener = nullptr;
};
