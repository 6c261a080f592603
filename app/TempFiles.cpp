/*
 * Deletes temporary files and recognises recordings that hold nothing beyond the AMR signature.
 */
#include "app/TempFiles.h"

#include "platform/audio/Amr.h"
#include "platform/base/Files.h"
#include "ui/util/DebugLog.h"

void DeleteTempFile(std::u16string_view path) {
    if (DeleteFileW(path))
        DebugLog(u"Delete %s.", path);
}

bool IsEmptyVoiceFile(std::u16string_view path) {
    const auto file = GetFileAttributesW(path);
    // A missing file also gives false.
    return file && file->size <= kAmrSignature.size();
}
