/*
 * Gives an open file a single owner, which closes it when destroyed; -1 stands for none.
 */
#pragma once

#include <utility>

namespace host {

/// An open file of the host.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : m_number(number) {}
    Descriptor(Descriptor&& other) noexcept : m_number(std::exchange(other.m_number, -1)) {}
    // The parameter leaves with the old number, and its destructor closes that file.
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(m_number, other.m_number);
        return *this;
    }
    ~Descriptor();

    explicit operator bool() const { return m_number >= 0; }
    int Number() const { return m_number; }

private:
    int m_number = -1;
};

}  // namespace host
