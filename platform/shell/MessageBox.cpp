#include <algorithm>
#include <vector>

#include "platform/base/Text.h"
#include "platform/shell/Dialog.h"
#include "platform/shell/Look.h"
#include "platform/shell/ShellTexts.h"
#include "platform/windows/Display.h"

namespace {

constexpr UINT kButtonsMask = 0x0F, kIconMask = 0xF0;
constexpr int kWidth = 200;
constexpr int kTextGap = 14, kButtonGap = 8;
constexpr int kMaxTextHeight = kWorkArea.Height() - 2 * Dialog::kScreenMargin - Dialog::kCaptionHeight - kTextGap -
                               look::kTouchHeight - Dialog::kPadding;

/// From left to right. The last is the harmless one.
std::vector<int> ButtonsOf(UINT style) {
    switch (style & kButtonsMask) {
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

/// A path has few blanks, so its lines may also break after each folder.
std::u16string WithBreaksInPaths(std::u16string_view text) {
    constexpr WCHAR kZeroWidthSpace = u'\u200B';
    std::u16string breakable;
    for (const WCHAR character : text) {
        const bool endsFolder = character == u'\\' && !breakable.empty() && !IsSpace(breakable.back());
        breakable += character;
        if (endsFolder)
            breakable += kZeroWidthSpace;
    }
    return breakable;
}

/// The body font, or a smaller one if the text needs that to fit.
LOGFONT FontFor(std::u16string_view text) {
    for (const LOGFONT& font : {look::kBodyFont, LOGFONT{-12}}) {
        if (look::MeasureText(text, font, kWidth).cy <= kMaxTextHeight)
            return font;
    }
    return {-10};
}

void AddButtons(HWND dialog, const std::vector<int>& buttons, int defaultButton, int top) {
    const int pitch = (kWidth + kButtonGap) / int(buttons.size());
    RECT place = RECT::At(0, top, pitch - kButtonGap, look::kTouchHeight);
    for (const int id : buttons) {
        AddDialogControl(dialog, u"BUTTON", LoadShellText(ShellText(id)),
                         id == defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, place, id);
        place = place.Moved(pitch, 0);
    }
}

}  // namespace

int MessageBoxW(HWND owner, std::u16string_view wording, std::u16string_view caption, UINT style) {
    const std::u16string text = WithBreaksInPaths(wording);
    const std::vector<int> buttons = ButtonsOf(style);
    const LOGFONT description = FontFor(text);
    const UniqueFont font(CreateFontIndirectW(description));
    const int textHeight = std::min(look::MeasureText(text, description, kWidth).cy, kMaxTextHeight);
    const auto isButton = [&](int id) { return std::ranges::count(buttons, id) > 0; };

    const auto procedure = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            SetWindowTextW(dialog, caption);
            const HWND label = AddDialogControl(dialog, u"STATIC", text, 0, {0, 0, kWidth, textHeight});
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), 0);
            AddButtons(dialog, buttons, style & MB_DEFBUTTON2 ? buttons.back() : buttons.front(),
                       textHeight + kTextGap);
        } else if (isButton(LOWORD(wParam)) || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
        }
        return true;
    };
    const int result = std::make_shared<Dialog>(procedure, style & kIconMask)
                           ->Show({kWidth, textHeight + kTextGap + look::kTouchHeight}, owner);
    return result < 0 ? 0 : isButton(result) ? result : buttons.back();
}
