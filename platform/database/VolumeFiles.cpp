#include "platform/database/VolumeFiles.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

#include "platform/base/Files.h"
#include "platform/base/Host.h"

VolumeSetUpLock::VolumeSetUpLock(std::u16string_view volumePath) {
    const auto file = host::PathForWriting(volumePath);
    if (!file)
        return;
    // The folder is what is locked, since the volume itself may be missing or be replaced.
    m_folder = host::Descriptor(open(file->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    do
        m_held = m_folder && flock(m_folder.Number(), LOCK_EX) == 0;
    while (!m_held && errno == EINTR);
    if (!m_held)
        host::SetLastErrorFromErrno();
}

bool MoveVolume(std::u16string_view from, std::u16string_view to) {
    // The last two appear when another tool has switched the volume to a write-ahead log.
    constexpr LPCWSTR kJournals[] = {u"-journal", u"-wal", u"-shm"};

    // A journal must never lie beside a volume that is not its own: it would be played into it.
    for (const LPCWSTR suffix : kJournals)
        DeleteFileW(std::u16string(to) + suffix);
    if (!MoveFileW(from, to))
        return false;
    for (const LPCWSTR suffix : kJournals) {
        const std::u16string journal = std::u16string(from) + suffix;
        if (GetFileAttributesW(journal) && !MoveFileW(journal, std::u16string(to) + suffix))
            return false;
    }
    return true;
}
