#pragma once

#include <string>
#include <utility>

#include "platform/base/Files.h"

/// Owns a file, and deletes it when it goes. With an empty path it stands for no file.
class TemporaryFile {
public:
    explicit TemporaryFile(std::u16string path = {}) : m_path(std::move(path)) {}
    TemporaryFile(TemporaryFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) {}
    TemporaryFile& operator=(TemporaryFile&& other) noexcept {
        m_path.swap(other.m_path);
        return *this;
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            DeleteFileW(m_path);
    }

    const std::u16string& Path() const { return m_path; }

    bool MoveTo(std::u16string path) {
        if (m_path.empty())
            return true;
        if (!MoveFileW(m_path, path))
            return false;
        m_path = std::move(path);
        return true;
    }

private:
    std::u16string m_path;
};
