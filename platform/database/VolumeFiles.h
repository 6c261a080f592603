#pragma once

#include <string_view>

#include "platform/base/Descriptor.h"

/// Lets one process at a time judge, move or set up the volume at a path. It waits for its turn, needs no space on the
/// disk, and ends with the process that holds it.
class VolumeSetUpLock {
public:
    explicit VolumeSetUpLock(std::u16string_view volumePath);
    VolumeSetUpLock(const VolumeSetUpLock&) = delete;

    explicit operator bool() const { return m_held; }

private:
    host::Descriptor m_folder;
    bool m_held = false;
};

/// Moves a volume that is not mounted, together with the journals that lie beside it, in place of another.
bool MoveVolume(std::u16string_view from, std::u16string_view to);
