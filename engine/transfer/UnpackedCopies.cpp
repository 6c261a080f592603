#include "engine/transfer/UnpackedCopies.h"

#include <cstring>
#include <optional>

#include "engine/Folders.h"
#include "engine/Log.h"
#include "engine/transfer/HeldRecord.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Processes.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kMarkSuffix = u".unpacked";

/// A mark holds the copy's name and a NUL. A mark without the NUL was cut short before its copy was begun.
constexpr std::size_t kLongestMark = (MAX_PATH + 1) * sizeof(WCHAR);

/// The name of the copy that a whole mark names. Nothing for a mark cut short, or one that names no file of the
/// temporary folder.
std::optional<std::u16string> NameInMark(std::u16string_view mark) {
    const auto bytes = ReadWholeFile(mark, kLongestMark);
    if (!bytes || bytes->empty() || bytes->size() % sizeof(WCHAR) != 0)
        return std::nullopt;
    std::u16string units(bytes->size() / sizeof(WCHAR), u'\0');
    std::memcpy(units.data(), bytes->data(), bytes->size());
    if (units.back() != u'\0')
        return std::nullopt;
    units.pop_back();
    const bool isName = !units.empty() && units != u"." && units != u".." &&
                        units.find_first_of(std::u16string_view(u"\\/\0", 3)) == units.npos;
    return isName ? std::optional(units) : std::nullopt;
}

/// Answers true when the file is not there afterwards.
bool Remove(const std::u16string& path) {
    return !GetFileAttributesW(path) || DeleteFileW(path) || Failed(false, path);
}

}  // namespace

FolderLock ClaimForImport() {
    return FolderLock::Share(kWaitingFolder);
}

std::u16string MarkUnpacked(std::u16string_view name) {
    // Named after the process and counted within it, so that imports in two processes never share one. One that a
    // dead process of the same number left is passed over.
    static unsigned marks = 0;
    std::u16string path;
    do
        path = Format(u"%s%08X %u%s", kWaitingFolder, GetCurrentProcessId(), ++marks, kMarkSuffix);
    while (GetFileAttributesW(path));
    File mark = CreateFileW(path, FileAccess::Write, CREATE_ALWAYS);
    const std::u16string content = std::u16string(name) + u'\0';
    // Like the store's marks, it takes no flush of its own: a killed process leaves it on the disk before the copy.
    if (mark && mark.WriteAll(content.data(), content.size() * sizeof(WCHAR)) && mark.Close())
        return path;
    const DWORD error = GetLastError();
    DeleteFileW(path);
    SetLastError(error);
    return Failed(std::u16string(), error);
}

bool IsMarkOfUnpackedCopy(std::u16string_view name) {
    return name.size() > kMarkSuffix.size() && EqualNoCase(name.substr(name.size() - kMarkSuffix.size()), kMarkSuffix);
}

void ClearUnpackedCopies() {
    // Where another process imports now, its copies are its own, and what is left waits for a later open.
    const FolderLock alone = FolderLock::TryAlone(kWaitingFolder);
    if (!alone)
        return;
    const std::u16string folder(kWaitingFolder);
    for (const FileInfo& file : FindFiles(folder + u"*" + std::u16string(kMarkSuffix))) {
        const std::u16string mark = folder + file.name;
        if (file.isDirectory || !IsMarkOfUnpackedCopy(file.name))
            continue;
        const auto name = NameInMark(mark);
        // The mark stays until its copy is gone.
        if (!name || Remove(std::u16string(kTemporaryFolder) + *name))
            Remove(mark);
    }
    for (const std::u16string_view held : {HeldRecord::kPhotoName, HeldRecord::kVoiceName})
        Remove(std::u16string(kDataFolder) + std::u16string(held));
}
