#include "ui/util/WString.h"

#include "platform/base/Text.h"

void WString::TrimLeft() {
    m_text.erase(m_text.begin(), std::ranges::find_if_not(m_text, IsSpace));
}

void WString::TrimRight() {
    while (!m_text.empty() && IsSpace(m_text.back()))
        m_text.pop_back();
}

void WString::Trim() {
    TrimRight();
    TrimLeft();
}

bool WString::Equals(const ObjectBase& other) const {
    return other.GetTypeId() == TypeId::WString && static_cast<const WString&>(other).m_text == m_text;
}
