#pragma once

#include <array>
#include <string>

#include "platform/base/Format.h"

/// What travels through the error frames: the id of a text, and four numbers that say more.
class CCamError {
public:
    using Details = std::array<DWORD, 4>;

    /// The message is made when it is asked for.
    explicit CCamError(UINT id = 0, Details details = {}) : m_id(id), m_details(details) {}

    /// The message is made now, with the text as the format for `arguments`.
    CCamError(UINT id, Details details, FormatArguments arguments);

    /// `capacity` counts a terminator.
    std::u16string GetErrorMessage(std::size_t capacity = kMessageCapacity) const;
    UINT GetErrorId() const { return m_id; }
    DWORD GetDetail() const { return m_details.back(); }

private:
    static constexpr std::size_t kMessageCapacity = 1040;

    std::u16string Compose(FormatArguments arguments) const;

    UINT m_id;
    Details m_details;
    std::u16string m_text;
};
