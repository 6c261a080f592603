#pragma once

#include <compare>
#include <memory>
#include <string>
#include <vector>

#include <pango/pangocairo.h>

#include "platform/graphics/DeviceContext.h"

template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

/// Everything that decides where the glyphs of a text go.
struct TextRequest {
    std::u16string text;
    LOGFONT font;
    int width = 0;     ///< at which lines are wrapped or cut; 0 for no limit
    int maxLines = 0;  ///< of a paragraph; the last of them ends in an ellipsis. 0 for no limit
    UINT alignment = DT_LEFT;

    auto operator<=>(const TextRequest&) const = default;
};

/// How much of the spare width goes to the left of a text.
constexpr std::int64_t AlignedOffset(std::int64_t spare, UINT format) {
    return format & DT_CENTER ? spare / 2 : format & DT_RIGHT ? spare : 0;
}

/// A text, shaped and broken into lines. All lines are as high as the font asks, whichever fonts stand in for the
/// letters that it lacks, so a row does not jump when its name is in another script.
class TextLayout {
public:
    TextLayout(PangoContext& context, const TextRequest& request);

    SIZE Size() const { return {m_width, m_lineHeight * LineCount()}; }
    int LineHeight() const { return m_lineHeight; }
    int LineCount() const { return pango_layout_get_line_count(m_layout.get()); }

    /// Of the first line.
    std::vector<TextCluster> Clusters() const;

    /// Draws the first `lines` lines with their top left corner at x, y of the pixels, but only within the area.
    void Draw(const BITMAP& pixels, const RECT& area, std::int64_t x, std::int64_t y, int lines, COLORREF color);

private:
    /// A part of the drawn text, as premultiplied ARGB.
    struct Picture {
        RECT area{};
        int lines = 0;
        COLORREF color = CLR_NONE;
        std::vector<DWORD> pixels;
    };

    Picture Render(const RECT& area, int lines, COLORREF color) const;

    std::unique_ptr<PangoLayout, Releaser<g_object_unref>> m_layout;
    UINT m_alignment;
    int m_ascent = 0;
    int m_lineHeight = 0;
    int m_width = 0;
    Picture m_picture;
};
