#include "camera/framework/CamFramework.h"

#include "camera/StringIds.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Resources.h"

namespace {

HINSTANCE g_resources = nullptr;
std::u16string g_caption;

UINT ErrorBoxStyle(UINT style) {
    constexpr UINT kButtons = 0xF, kAbortRetryIgnore = 0x2;
    if (style == 0)
        return MB_ICONWARNING;
    if ((style & kButtons) != kAbortRetryIgnore)
        return style;
    const UINT rest = style & ~kButtons;
    return MB_RETRYCANCEL | (rest != 0 ? rest : MB_ICONWARNING);
}

void AppendLine(std::u16string& text, std::u16string_view line) {
    if (!line.empty())
        text.append(u"\n").append(line);
}

}  // namespace

void InitCamFramework(HINSTANCE resources, UINT captionId) {
    g_resources = resources;
    g_caption = CutText(LoadCamString(captionId), MAX_PATH);
}

std::u16string LoadCamString(UINT id) {
    return LoadStringW(g_resources, id).value_or(u"");
}

int ShowErrorBox(HWND window, UINT id, UINT secondId, UINT style, const ErrorBoxDetails& details,
                 FormatArguments arguments) {
    std::u16string text = LoadCamString(id);
    if (text.empty())
        text = LoadCamString(IDS_GENERIC_ERROR);
    AppendLine(text, LoadCamString(secondId));
    text = TryFormat(text, arguments).value_or(text);

    if (const auto [first, second, third] = details.numbers; first != 0)
        AppendLine(text, Format(u"%lu:%lu:%lu", first, second, third));
    if (details.error)
        AppendLine(text, details.error->GetErrorMessage());
    return MessageBoxW(IsWindow(window) ? window : GetFocus(), text, g_caption, ErrorBoxStyle(style));
}
