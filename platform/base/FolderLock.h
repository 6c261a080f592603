#pragma once

#include <string_view>

#include "platform/base/Descriptor.h"

/// A claim on a folder among the processes that use it. It needs no space on the disk, and ends with the process that
/// holds it, however that ends, so that no dead process can leave it held.
class FolderLock {
public:
    /// Held by any number of processes at once. Waits while one has the folder alone.
    static FolderLock Share(std::u16string_view folder);
    /// Held by one process, while no other holds any lock on the folder. Fails at once where one does, and where two
    /// objects of one process both ask.
    static FolderLock TryAlone(std::u16string_view folder);

    FolderLock(FolderLock&&) = default;
    FolderLock& operator=(FolderLock&&) = default;

    explicit operator bool() const { return m_held; }

private:
    FolderLock(std::u16string_view folder, int operation);

    host::Descriptor m_folder;
    bool m_held = false;
};
