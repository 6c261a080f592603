#include "camera/framework/CCamError.h"

#include "camera/StringIds.h"
#include "camera/framework/CamFramework.h"

CCamError::CCamError(UINT id, Details details, FormatArguments arguments) : CCamError(id, details) {
    m_text = Compose(arguments);
}

std::u16string CCamError::GetErrorMessage(std::size_t capacity) const {
    const std::u16string text = m_text.empty() ? Compose({}) : m_text;
    return std::u16string(CutText(text, capacity == 0 ? 0 : capacity - 1));
}

std::u16string CCamError::Compose(FormatArguments arguments) const {
    const std::u16string format = LoadCamString(m_id);
    std::u16string text = TryFormat(format, arguments).value_or(format);
    if (text.empty())
        text = LoadCamString(IDS_GENERIC_ERROR);
    if (const auto [a, b, c, d] = m_details; m_details != Details{})
        text += Format(u"\n%lu:%lu:%lu:%lu", a, b, c, d);
    return text;
}
