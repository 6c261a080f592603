#include "ui/util/DebugLog.h"

ModuleLog& JournalLog() {
    static ModuleLog log(u"VelmoVestiga");
    return log;
}

void WriteTrace(std::u16string_view message) {
    constexpr std::size_t kMaxLine = 259;
    constexpr std::u16string_view kPrefix = u"[VelmoVestiga] ", kLineEnd = u"\r\n";

    std::u16string line(kPrefix);
    line += CutText(message, kMaxLine - kPrefix.size() - kLineEnd.size());
    line += kLineEnd;
    OutputDebugStringW(line);
}
