#include "platform/base/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

#include "platform/base/Errors.h"
#include "platform/base/Host.h"

FolderLock FolderLock::Share(std::u16string_view folder) {
    return FolderLock(folder, LOCK_SH);
}

FolderLock FolderLock::TryAlone(std::u16string_view folder) {
    return FolderLock(folder, LOCK_EX | LOCK_NB);
}

FolderLock::FolderLock(std::u16string_view folder, int operation) {
    const auto path = host::PathForReading(folder);
    if (!path) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return;
    }
    // The kernel lets go of the lock when the last descriptor of this opening closes, also in a killed process.
    m_folder = host::Descriptor(open(path->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    do
        m_held = m_folder && flock(m_folder.Number(), operation) == 0;
    while (!m_held && errno == EINTR);
    if (!m_held)
        host::SetLastErrorFromErrno();
}
