#include "platform/shell/Look.h"

namespace look {

void DrawLabel(HDC dc, std::u16string_view text, const RECT& rect, const LOGFONT& font, COLORREF color,
               UINT alignment) {
    const UniqueFont handle(CreateFontIndirectW(font));
    const ScopedSelection selection(dc, handle.get());
    SetTextColor(dc, color);
    DrawTextW(dc, text, rect, alignment | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

SIZE MeasureText(std::u16string_view text, const LOGFONT& font, int wrapWidth) {
    const UniqueFont handle(CreateFontIndirectW(font));
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.get(), handle.get());
    RECT rect{0, 0, wrapWidth, 0};
    DrawTextW(dc.get(), text, rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {rect.Width(), rect.Height()};
}

}  // namespace look
