// Where the root, the installation and the image lie on the host.

#include "platform/base/Host.h"

#include <cstdlib>

#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/base/Lasting.h"
#include "platform/base/Volumes.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr mode_t kPrivate = 0700;

std::optional<fs::path> FolderFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    std::error_code ignored;
    return value && *value ? std::optional(fs::absolute(value, ignored)) : std::nullopt;
}

fs::path DefaultRoot() {
    const fs::path home = FolderFromEnvironment("HOME").value_or("/");
    return FolderFromEnvironment("XDG_DATA_HOME").value_or(home / ".local/share") / "vestiga";
}

}  // namespace

fs::path Root() {
    const fs::path root = FolderFromEnvironment("VESTIGA_ROOT").value_or(DefaultRoot());
    if (std::error_code ignored; !fs::exists(fs::symlink_status(root, ignored))) {
        fs::create_directories((root / "").parent_path().parent_path(), ignored);
        mkdir(root.c_str(), kPrivate);
    }
    return root;
}

fs::path StateFolder() {
    const fs::path folder = Root() / kStateFolderName;
    mkdir(folder.c_str(), kPrivate);
    return folder;
}

fs::path InstallFolder() {
    struct Installation {
        Installation() {
            Dl_info self{};
            dladdr(reinterpret_cast<void*>(&InstallFolder), &self);
            folder = fs::weakly_canonical(self.dli_fname).parent_path().parent_path();
        }
        fs::path folder;
    };
    return Lasting<Installation>().folder;
}

fs::path Image() {
    return FolderFromEnvironment("VESTIGA_IMAGE").value_or(InstallFolder() / "image");
}

}  // namespace host
