/*
 * Lets one holder at a time be the phone of a state folder and publishes its options in a file.
 * RunLease locks the first byte, writes the options and locks the second, and CurrentRunOptions
 * reads the file only while that second byte is locked.
 */
#include "platform/base/RunOptions.h"

#include <fstream>
#include <iomanip>
#include <limits>

#include <fcntl.h>

#include "platform/base/Host.h"

namespace host {
namespace {

/// The lease is two locked bytes of one file. The second is taken only when the options are written, so that nobody
/// reads those of an earlier run.
enum LockByte { kHeld, kPublished };

std::filesystem::path LockFile() {
    return StateFolder() / "phone.lock";
}

std::filesystem::path OptionsFile() {
    return StateFolder() / "phone.options";
}

bool Lock(const Descriptor& file, LockByte byte) {
    // Such a lock belongs to the open file and not to the process, so IsLocked can open and close
    // the same file without releasing it. The call does not wait: a byte held elsewhere fails at
    // once.
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
    return fcntl(file.Number(), F_OFD_SETLK, &lock) == 0;
}

bool IsLocked(LockByte byte) {
    const Descriptor file(open(LockFile().c_str(), O_RDONLY | O_CLOEXEC));
    // Asks who would stand in the way of a read lock, without taking one.
    struct flock lock = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
    return file && fcntl(file.Number(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool Write(const RunOptions& options) {
    std::ofstream file(OptionsFile());
    // Enough digits for a double to read back exactly.
    file << std::setprecision(std::numeric_limits<double>::max_digits10);
    file << options.camera << '\n' << options.card << '\n' << std::quoted(options.gpsd) << '\n' << options.mcc << '\n';
    if (options.position)
        file << options.position->latitude << ' ' << options.position->longitude << '\n';
    // The text must have left the buffer before the second byte is locked.
    return file.flush().good();
}

}  // namespace

RunOptions CurrentRunOptions() {
    RunOptions options;
    if (!IsLocked(kPublished))
        return options;
    std::ifstream file(OptionsFile());
    file >> options.camera >> options.card >> std::quoted(options.gpsd) >> options.mcc;
    // The position comes last because it may be absent.
    if (RunOptions::Position position; file >> position.latitude >> position.longitude)
        options.position = position;
    return options;
}

RunLease::RunLease(const RunOptions& options) : m_lock(open(LockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    // A failed step closes the file, which also frees a byte already locked.
    if (m_lock && !(Lock(m_lock, kHeld) && Write(options) && Lock(m_lock, kPublished)))
        m_lock = {};
}

bool RunLease::IsHeld() {
    return IsLocked(kHeld);
}

}  // namespace host
