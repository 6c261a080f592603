#pragma once

#include "platform/base/Debug.h"

/// The engine's debug log.
inline constinit ModuleLog g_engineLog{u"VelmoVestigaEng"};

template <typename... Arguments>
void Log(std::u16string_view format, const Arguments&... arguments) {
    g_engineLog.Write(format, {FormatArgument(arguments)...});
}

inline void LogFailure(SourceLine where = {}) {
    g_engineLog.Failure(where);
}

inline void LogFailure(const FormatArgument& detail, SourceLine where = {}) {
    g_engineLog.Failure(detail, where);
}

/// Writes a failure line and hands the result on, as in `return Failed(VG_BUSY);`.
template <typename Result>
Result Failed(Result result, SourceLine where = {}) {
    g_engineLog.Failure(where);
    return result;
}

template <typename Result>
Result Failed(Result result, const FormatArgument& detail, SourceLine where = {}) {
    g_engineLog.Failure(detail, where);
    return result;
}
