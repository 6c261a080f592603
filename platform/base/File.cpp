#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/base/StreamDevice.h"

namespace {

bool Succeeded(std::int64_t result) {
    if (result < 0)
        host::SetLastErrorFromErrno();
    return result >= 0;
}

/// Repeats a read or write until all is moved. An error counts only when it comes before the first byte.
std::optional<std::size_t> Transfer(auto move, int descriptor, auto* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = TEMP_FAILURE_RETRY(move(descriptor, bytes + done, size - done));
        if (!Succeeded(count) && done == 0)
            return std::nullopt;
        if (count <= 0)
            break;
        done += count;
    }
    return done;
}

int OpenFlags(FileAccess access, FileDisposition disposition) {
    // Without O_NONBLOCK a pipe on the card would hang the program that opens it.
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    flags |= disposition == CREATE_ALWAYS ? O_CREAT | O_TRUNC : disposition == OPEN_ALWAYS ? O_CREAT : 0;
    return flags;
}

}  // namespace

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_device(std::move(other.m_device)) {}

File& File::operator=(File&& other) noexcept {
    File previous(std::move(other));
    std::swap(m_descriptor, previous.m_descriptor);
    std::swap(m_device, previous.m_device);
    return *this;
}

File::~File() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::optional<std::size_t> File::Read(void* buffer, std::size_t size) {
    return Transfer(read, m_descriptor, static_cast<char*>(buffer), size);
}

std::optional<std::size_t> File::Write(const void* data, std::size_t size) {
    return Transfer(write, m_descriptor, static_cast<const char*>(data), size);
}

std::optional<std::uint64_t> File::Seek(std::int64_t distance, SeekOrigin origin) {
    const int whence = origin == FILE_BEGIN ? SEEK_SET : origin == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    const off_t position = lseek(m_descriptor, distance, whence);
    return Succeeded(position) ? std::optional(position) : std::nullopt;
}

std::optional<std::uint64_t> File::Size() const {
    struct stat status;
    return Succeeded(fstat(m_descriptor, &status)) ? std::optional(status.st_size) : std::nullopt;
}

bool File::SetEndOfFile() {
    const std::optional<std::uint64_t> position = Seek(0, FILE_CURRENT);
    return position && Succeeded(ftruncate(m_descriptor, *position));
}

bool File::Flush() {
    return Succeeded(fsync(m_descriptor));
}

bool File::Close() {
    return std::exchange(m_device, nullptr) || Succeeded(close(std::exchange(m_descriptor, -1)));
}

File CreateFileW(std::u16string_view path, FileAccess access, FileDisposition disposition) {
    File file;
    if (path.ends_with(u':')) {
        file.m_device = FindDevice(path);
        if (!file)
            SetLastError(ERROR_FILE_NOT_FOUND);
        return file;
    }

    const bool onlyReads = access == FileAccess::Read && disposition == OPEN_EXISTING;
    const auto hostPath = onlyReads ? host::PathForReading(path) : host::PathForWriting(path);
    if (!hostPath || !Succeeded(file.m_descriptor = open(hostPath->c_str(), OpenFlags(access, disposition), 0666)))
        return {};

    struct stat status;
    if (fstat(file.m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return {};
    }
    return file;
}

std::optional<std::size_t> DeviceIoControl(const File& device, DWORD code, std::span<const std::byte> input,
                                           std::span<std::byte> output) {
    if (device.m_device)
        return device.m_device->IoControl(code, input, output);
    SetLastError(ERROR_INVALID_HANDLE);
    return std::nullopt;
}
