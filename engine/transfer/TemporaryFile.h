#pragma once

#include <string>
#include <utility>

#include "platform/base/Files.h"

/// Owns a file, and deletes it when it goes. With an empty path it stands for no file. A mark that names the file,
/// where it has one, is deleted after it, and once the file is moved away.
class TemporaryFile {
public:
    explicit TemporaryFile(std::u16string path = {}, std::u16string mark = {})
        : m_path(std::move(path)), m_mark(std::move(mark)) {}
    TemporaryFile(TemporaryFile&& other) noexcept
        : m_path(std::exchange(other.m_path, {})), m_mark(std::exchange(other.m_mark, {})) {}
    TemporaryFile& operator=(TemporaryFile&& other) noexcept {
        m_path.swap(other.m_path);
        m_mark.swap(other.m_mark);
        return *this;
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            DeleteFileW(m_path);
        Unmark();
    }

    const std::u16string& Path() const { return m_path; }

    /// To a place whose leftovers the next open knows by name.
    bool MoveTo(std::u16string path) {
        if (m_path.empty())
            return true;
        if (!MoveFileW(m_path, path))
            return false;
        m_path = std::move(path);
        Unmark();
        return true;
    }

private:
    void Unmark() {
        if (!m_mark.empty())
            DeleteFileW(std::exchange(m_mark, {}));
    }

    std::u16string m_path;
    std::u16string m_mark;
};
