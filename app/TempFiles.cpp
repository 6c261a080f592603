#include "app/TempFiles.h"

#include "platform/audio/Amr.h"
#include "platform/base/Files.h"
#include "ui/util/DebugLog.h"

void DeleteTempFile(std::u16string_view path) {
    if (DeleteFileW(path))
        DebugLog(u"Delete %s.", path);
}

void WaitForVoiceFile(std::u16string_view path) {
    constexpr int kChecks = 10;
    constexpr DWORD kPause = 200;
    for (int check = 0; check < kChecks && !GetFileAttributesW(path); ++check) {
        DebugLog(u"Wait for %s .", path);
        Sleep(kPause);
    }
}

bool IsEmptyVoiceFile(std::u16string_view path) {
    const auto file = GetFileAttributesW(path);
    return file && file->size <= kAmrSignature.size();
}
