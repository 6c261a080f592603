#pragma once

// The values that the controls are created with: from a skin file, or from a screen that makes a control itself.
// A null font stands for the default font.

#include <optional>
#include <string>

#include "ui/skin/SkinDefaults.h"
#include "ui/skin/SkinImage.h"

enum class TextAlign { Left, Center, Right };

struct LabelSkin {
    RECT rect{};
    TextAlign align = TextAlign::Left;
    COLORREF color = 0;
    COLORREF background = 0;  ///< or CLR_NONE
    SkinBitmap backgroundImage;
    SharedFont font;
};

enum class InputType { Text, Digits, PhoneNumber };

struct EditBoxSkin : LabelSkin {
    InputType inputType = InputType::Text;
    bool selectOnFocus = false;
};

struct ButtonSkin {
    RECT rect{};
    SkinImage normal;
    SkinImage pressed;
    SkinImage disabled;
    SkinImage focused;
    COLORREF color = 0;
    COLORREF shadowColor = 0;
    COLORREF pressedColor = 0;
    SharedFont font;
};

/// For pictures, separators and vertical lines.
struct PictureSkin {
    enum LineStyle { kSolid, kDashed, kTiled };

    /// Nothing for a line that is not drawn with a pen.
    std::optional<PenStyle> GetPenStyle() const {
        if (style != kSolid && style != kDashed)
            return std::nullopt;
        return style == kDashed ? PS_DASH : PS_SOLID;
    }

    RECT rect{};
    int style = 0;       ///< the width of a picture's border; a line's LineStyle
    COLORREF color = 0;  ///< of that border or line
    SkinImage image;
};

struct ColorBlockSkin {
    RECT rect{};
    COLORREF color = 0;
    int alpha = 0;  ///< 255 is opaque
};

struct BoxSkin {
    enum class Shape { Square, Rounded };

    RECT rect{};
    Shape shape = Shape::Square;
    COLORREF outline = 0;
    COLORREF fill = 0;
};

struct ProgressBarSkin {
    RECT rect{};
    int inset = 0;
    COLORREF barColor = 0;
    COLORREF trackColor = 0;
};

struct ListViewSkin {
    RECT rect{};
    int itemHeight = 0;
};

struct MenuSkin {
    enum class Look { Standard, Compact };

    RECT rect{};  ///< the menu sizes itself inside it
    Look look = Look::Standard;
    int leftInset = 0;
    int rightInset = 0;
    int itemHeight = 0;
    int rows = 0;       ///< standard look: more items than these are shown in pages
    int pagedRows = 0;  ///< standard look: the rows of a page
    int minWidth = 0;   ///< compact look
    COLORREF background = 0;
    COLORREF borderColor = 0;
    COLORREF highlight = 0;
    COLORREF highlightBottom = 0;  ///< standard look
    COLORREF highlightMask = 0;    ///< compact look
    COLORREF color = 0;            ///< compact look
    COLORREF selectedColor = 0;    ///< compact look
    SkinImage upArrow;
    SkinImage downArrow;
    SkinImage subMenuArrow;
    SharedFont font;
};

struct MsgBoxSkin {
    RECT rect{};
    std::u16string topImage;
    std::u16string bottomImage;
};
