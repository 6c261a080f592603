/*
 * Writes debug text to standard error as UTF-8. ModuleLog puts the local time and the module's
 * name before each message, and both forms of Failure go through its Write.
 */
#include "platform/base/Debug.h"

#include <cstdio>

#include "platform/base/Clock.h"

void OutputDebugStringW(std::u16string_view text) {
    const std::string bytes = ToUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

std::string_view SourceLine::Source() const {
    std::string_view name = path;
    // Without a slash, rfind gives npos, and adding 1 makes it 0, so nothing is removed.
    // "a/b/Clock.cpp" becomes "Clock".
    name.remove_prefix(name.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

void ModuleLog::Write(std::u16string_view format, FormatArguments arguments) {
    constexpr std::size_t kLongestMessage = 255;
    const std::optional<std::u16string> message = TryFormat(format, arguments);
    const bool fits = message && message->size() <= kLongestMessage;

    // One write for the whole line: the lock keeps threads apart, but other processes share the log too.
    const std::scoped_lock lock(m_mutex);
    const SYSTEMTIME now = GetLocalTime();
    // The bare format is passed as an argument, so its percent signs are printed and not
    // interpreted.
    NKDbgPrintfW(u"%02d:%02d:%02d %s: %s\n", now.wHour, now.wMinute, now.wSecond, m_module, fits ? *message : format);
}

void ModuleLog::Failure(SourceLine where) {
    Write(u"elog %s %d", {where.Source(), where.line});
}

void ModuleLog::Failure(const FormatArgument& detail, SourceLine where) {
    const bool isText = std::holds_alternative<std::u16string_view>(detail.value) ||
                        std::holds_alternative<std::string_view>(detail.value);
    Write(isText ? u"elog %s %s %d" : u"elog %d %s %d", {detail, where.Source(), where.line});
}
