#pragma once

#include <mutex>

#include "platform/base/Format.h"

/// Debug output is the standard error stream.
void OutputDebugStringW(std::u16string_view text);

template <typename... Arguments>
void NKDbgPrintfW(std::u16string_view format, const Arguments&... arguments) {
    OutputDebugStringW(Format(format, arguments...));
}

/// The place of a call, filled in by the compiler when it is a default argument.
struct SourceLine {
    SourceLine(const char* path = __builtin_FILE(), int line = __builtin_LINE()) : path(path), line(line) {}

    /// The file's name without folder and extension.
    std::string_view Source() const;

    const char* path;
    int line;
};

/// The timed log of one module: "12:30:05 Module: message".
class ModuleLog {
public:
    explicit constexpr ModuleLog(std::u16string_view module) : m_module(module) {}

    /// A message of more than 255 characters is written as its bare format.
    void Write(std::u16string_view format, FormatArguments arguments);

    /// "elog Source 12", and the same with a number or a text before the source.
    void Failure(SourceLine where);
    void Failure(const FormatArgument& detail, SourceLine where);

private:
    std::u16string_view m_module;
    std::mutex m_mutex;
};
