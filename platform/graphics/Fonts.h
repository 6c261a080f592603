#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Gdi.h"

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_MEDIUM = 500;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;

/// Both give grey smoothing: coloured fringes would show on a screen that is scaled up.
enum FontQuality { DEFAULT_QUALITY, CLEARTYPE_QUALITY };

struct LOGFONT {
    LONG lfHeight = 0;  ///< in pixels: negative for the em, positive for the whole line, 0 for the system's size
    LONG lfWeight = 0;  ///< 0 for normal
    FontQuality lfQuality = DEFAULT_QUALITY;
    std::u16string lfFaceName;  ///< the phone's own face stands in for one that the host lacks

    auto operator<=>(const LOGFONT&) const = default;
};

HFONT CreateFontIndirectW(const LOGFONT& description);

enum BackgroundMode { TRANSPARENT = 1, OPAQUE = 2 };

/// Each answers the value that it replaces.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
BackgroundMode SetBkMode(HDC dc, BackgroundMode mode);

inline constexpr UINT DT_LEFT = 0;
inline constexpr UINT DT_CENTER = 1 << 0;
inline constexpr UINT DT_RIGHT = 1 << 1;
inline constexpr UINT DT_VCENTER = 1 << 2;  ///< also without DT_SINGLELINE
inline constexpr UINT DT_WORDBREAK = 1 << 3;
inline constexpr UINT DT_SINGLELINE = 1 << 4;
inline constexpr UINT DT_CALCRECT = 1 << 5;     ///< draws nothing; moves the right and bottom edges to fit the text
inline constexpr UINT DT_NOPREFIX = 1 << 6;     ///< "&" is a character like any other
inline constexpr UINT DT_EDITCONTROL = 1 << 7;  ///< a last line that would be cut through is left out
inline constexpr UINT DT_END_ELLIPSIS = 1 << 8;

/// Draws in the selected font, clipped to the rectangle. Answers the height of the text.
int DrawTextW(HDC dc, std::u16string_view text, RECT& rect, UINT format);
int DrawTextW(HDC dc, std::u16string_view text, const RECT& rect, UINT format);

/// The size of the text on one line.
SIZE GetTextExtentPoint(HDC dc, std::u16string_view text);

/// What a reader takes for one character, and a caret steps over.
struct TextCluster {
    std::size_t start, end;  ///< in units of the text
    int leading, trailing;   ///< the x of its edges; in a script that runs to the left, the leading one is the right
};

/// The clusters of the text on one line, in the text's order.
std::vector<TextCluster> GetTextClusters(HDC dc, std::u16string_view text);
