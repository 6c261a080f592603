/*
 * Mounts a tmpfs of 20 MB over a folder, which takes the right to mount, and uses up its space
 * with a single filler file. SmallRoot does this to the phone's root and links the log to the
 * scratch folder.
 */
#include "tests/soak/SmallDisk.h"

#include <fstream>

#include <sys/mount.h>

#include "engine/Folders.h"
#include "platform/base/Host.h"
#include "tests/support/Sandbox.h"

namespace fs = std::filesystem;

SmallDisk::SmallDisk(fs::path folder) : m_folder(std::move(folder)) {
    fs::create_directories(m_folder);
    if (mount("tmpfs", m_folder.c_str(), "tmpfs", 0, "size=20m,mode=0700") != 0)
        throw std::system_error(errno, std::generic_category(), "cannot mount " + m_folder.native());
}

SmallDisk::~SmallDisk() {
    umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() const {
    // Appending keeps the filler that is there, so a second call takes only what has become free
    // since.
    std::ofstream(m_folder / "filler", std::ios::app) << std::string(fs::space(m_folder).available, '\0');
}

void SmallDisk::Free() const {
    fs::remove(m_folder / "filler");
}

SmallRoot::SmallRoot() : SmallDisk(host::Root()) {
    fs::create_symlink(ScratchPath("debug.log"), host::Root() / "debug.log");
}

bool SmallRoot::HasSetAside() const {
    return fs::exists(HostPath(std::u16string(kDataFolder) + u"velmovestiga.vol.bak")) ||
           fs::exists(host::StateFolder() / "registry.db.bak");
}
