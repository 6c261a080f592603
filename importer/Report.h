#pragma once

#include "platform/base/Debug.h"

/// The debug output is the importer's only voice.
inline void Report(std::u16string_view message) {
    NKDbgPrintfW(u"[VestigaConvertor] %s\n\r", message);
}

/// Reports why something is not accepted, and answers false.
inline bool Refuse(std::u16string_view message) {
    Report(message);
    return false;
}
