#pragma once

#include "platform/base/Debug.h"

/// One line of debug output. This library writes each in double quotes.
template <typename... Arguments>
void Log(std::u16string_view format, const Arguments&... arguments) {
    NKDbgPrintfW(u"\"%s\"\r\n", Format(format, arguments...));
}
