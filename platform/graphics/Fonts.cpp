/*
 * Measures and draws text with the font, colours and background mode kept in a device context.
 * PlainRequest prepares the text, RequestFor adds a width and a line limit, and Typesetter::With
 * lends a layout of the request to the code that measures or draws. DrawTextW does one or the
 * other, by DT_CALCRECT; the calls for a single line need PlainRequest alone.
 */
#include "platform/graphics/Fonts.h"

#include <limits>
#include <utility>

#include "platform/base/Text.h"
#include "platform/graphics/Pixels.h"
#include "platform/graphics/Typesetter.h"

namespace {

// Together with the largest font, these keep Pango's fixed-point positions from overflowing.
constexpr std::size_t kMaxTextUnits = 8192;
constexpr std::int64_t kMaxExtent = 1 << 20;

bool IsLineBreak(WCHAR unit) {
    return unit == u'\n' || unit == u'\r' || unit == u'\u2028' || unit == u'\u2029';
}

/// "&" marks the letter after it and is not shown; "&&" is an ampersand, and so is one that stands alone.
std::u16string WithoutPrefixes(std::u16string_view text) {
    std::u16string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The ampersand is skipped and the unit after it taken as it is, so A&&B gives A&B and
        // &File gives File; one before a space or at the end stays.
        if (text[at] == u'&' && at + 1 < text.size() && text[at + 1] != u' ')
            ++at;
        shown += text[at];
    }
    return shown;
}

TextRequest PlainRequest(const DeviceContext& dc, std::u16string_view text, UINT format) {
    // The text ends at its first zero unit, if it has one, and is cut to length before prefixes
    // are removed.
    text = CutText(text.substr(0, text.find(u'\0')), kMaxTextUnits);
    TextRequest request{format & DT_NOPREFIX ? std::u16string(text) : WithoutPrefixes(text), dc.font->description};
    if (format & DT_SINGLELINE)
        std::ranges::replace_if(request.text, IsLineBreak, u' ');
    request.alignment = format & (DT_CENTER | DT_RIGHT);
    return request;
}

TextRequest RequestFor(const DeviceContext& dc, std::u16string_view text, const Box& box, UINT format) {
    TextRequest request = PlainRequest(dc, text, format);
    const bool wraps = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    if (wraps || (format & DT_END_ELLIPSIS))
        request.width = int(std::clamp<std::int64_t>(box.Width(), 0, kMaxExtent));
    if ((format & DT_END_ELLIPSIS) && !wraps) {
        request.maxLines = 1;
    } else if ((format & DT_END_ELLIPSIS) && !(format & DT_CALCRECT)) {
        // A wrapped text gets as many whole lines as the box holds, but at least one: a height of
        // 50 with lines of 20 gives 2. DT_CALCRECT skips this, as the height is then what is asked
        // for.
        const int lineHeight = Typesetter::With({{}, request.font}, std::mem_fn(&TextLayout::LineHeight));
        request.maxLines = int(std::clamp<std::int64_t>(box.Height() / lineHeight, 1, kMaxExtent));
    }
    return request;
}

SIZE Measure(const TextRequest& request) {
    return Typesetter::With(request, std::mem_fn(&TextLayout::Size));
}

int Draw(const DeviceContext& dc, const TextRequest& request, const Box& box, UINT format) {
    RECT drawn{};
    const int height = Typesetter::With(request, [&](TextLayout& layout) {
        int lines = layout.LineCount();
        if (format & DT_EDITCONTROL)
            lines = int(std::clamp<std::int64_t>(box.Height() / layout.LineHeight(), 1, lines));
        const SIZE size{layout.Size().cx, lines * layout.LineHeight()};
        const std::int64_t spare = box.Height() - size.cy;
        // One line is centred even when it is too tall, so it loses as much above as below: a
        // spare of -6 moves it up by 3. Several lines that do not fit start at the top, which
        // keeps the first in view.
        const bool centred = (format & DT_VCENTER) && (lines == 1 || spare > 0);
        const Box text = Box::At(box.left + AlignedOffset(box.Width() - size.cx, format),
                                 box.top + (centred ? spare / 2 : 0), size.cx, size.cy);

        drawn = dc.Visible(box);
        if (dc.backgroundMode == OPAQUE)
            FillPixels(dc.target.pixels, text.Within(drawn), dc.backgroundColor);
        // The text goes to its unclipped position and is cut to the visible area, so a partly
        // hidden box does not move it.
        layout.Draw(dc.target.pixels, drawn, text.left, text.top, lines, dc.textColor);
        return size.cy;
    });
    dc.NoteDrawn(drawn);
    return height;
}

// Just the upper end is limited, which is enough as long as b is not negative.
LONG SaturatedSum(LONG a, LONG b) {
    return LONG(std::min<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<LONG>::max()));
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return dc ? std::exchange(dc->textColor, color) : CLR_NONE;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return dc ? std::exchange(dc->backgroundColor, color) : CLR_NONE;
}

BackgroundMode SetBkMode(HDC dc, BackgroundMode mode) {
    return dc ? std::exchange(dc->backgroundMode, mode) : OPAQUE;
}

int DrawTextW(HDC dc, std::u16string_view text, RECT& rect, UINT format) {
    if (!dc)
        return 0;
    const TextRequest request = RequestFor(*dc, text, Box::Of(rect), format);
    if (!(format & DT_CALCRECT))
        return Draw(*dc, request, dc->Place(rect), format);
    const SIZE size = Measure(request);
    rect.right = SaturatedSum(rect.left, size.cx);
    rect.bottom = SaturatedSum(rect.top, size.cy);
    return size.cy;
}

int DrawTextW(HDC dc, std::u16string_view text, const RECT& rect, UINT format) {
    // With DT_CALCRECT the new edges land in the copy, so just the height reaches the caller.
    RECT copy = rect;
    return DrawTextW(dc, text, copy, format);
}

SIZE GetTextExtentPoint(HDC dc, std::u16string_view text) {
    return dc ? Measure(PlainRequest(*dc, text, DT_SINGLELINE | DT_NOPREFIX)) : SIZE{};
}

std::vector<TextCluster> GetTextClusters(HDC dc, std::u16string_view text) {
    if (!dc)
        return {};
    // Ampersands stay in, so that positions in the clusters match the caller's text.
    return Typesetter::With(PlainRequest(*dc, text, DT_SINGLELINE | DT_NOPREFIX), std::mem_fn(&TextLayout::Clusters));
}
