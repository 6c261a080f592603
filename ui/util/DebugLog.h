#pragma once

// The journal's diagnostics. Any thread may write them.

#include <string_view>

#include "platform/base/Debug.h"

ModuleLog& JournalLog();
void WriteTrace(std::u16string_view message);

/// "12:30:05 VelmoVestiga: message"
template <typename... Arguments>
void DebugLog(std::u16string_view format, const Arguments&... arguments) {
    JournalLog().Write(format, {FormatArgument(arguments)...});
}

/// Logs "elog Source 12" for the caller's file and line.
inline void LogFailure(SourceLine where = {}) {
    JournalLog().Failure(where);
}

/// The same with a number or a text before the source.
template <typename Detail>
requires std::constructible_from<FormatArgument, const Detail&>
void LogFailure(const Detail& detail, SourceLine where = {}) {
    JournalLog().Failure(FormatArgument(detail), where);
}

/// "[VelmoVestiga] message"
template <typename... Arguments>
void DebugTrace(std::u16string_view format, const Arguments&... arguments) {
    WriteTrace(Format(format, arguments...));
}
