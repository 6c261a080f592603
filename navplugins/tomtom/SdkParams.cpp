/*
 * Joins request fields into one text and splits a reply into fields. Append touches only the text,
 * so Count and Field speak of the last reply parsed, not of a request being built.
 */
#include "navplugins/tomtom/SdkParams.h"

namespace {

constexpr char kSeparator = '|';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void CSdkParams::Clear() {
    m_text.clear();
    m_fields.clear();
}

void CSdkParams::Append(std::string_view parameter) {
    m_text.append(parameter).push_back(kSeparator);
}

void CSdkParams::Parse(std::string_view reply) {
    Clear();
    m_text = reply.substr(0, reply.find('\0'));
    std::string_view rest = m_text;
    if (rest.starts_with(kByteOrderMark))
        rest.remove_prefix(kByteOrderMark.size());
    // "1|2|x" gives "1" and "2", and "||" gives two empty fields.
    for (std::size_t end; (end = rest.find(kSeparator)) != rest.npos; rest.remove_prefix(end + 1))
        m_fields.emplace_back(rest.substr(0, end));
}

const char* CSdkParams::Field(int index) const {
    return index >= 0 && index < Count() ? m_fields[index].c_str() : nullptr;
}
