#pragma once

#include "platform/base/Debug.h"

template <typename... Arguments>
void TaggedLog(std::u16string_view tag, std::u16string_view format, const Arguments&... arguments) {
    NKDbgPrintfW(u"%s%s\r\n", tag, Format(format, arguments...));
}

/// A line of the program's own.
template <typename... Arguments>
void CamLog(std::u16string_view format, const Arguments&... arguments) {
    TaggedLog(u"[VestiCam-AP] ", format, arguments...);
}

/// A line of the helpers in CamGFunc.
template <typename... Arguments>
void HelperLog(std::u16string_view format, const Arguments&... arguments) {
    TaggedLog(u"[CamGFunc] ", format, arguments...);
}
