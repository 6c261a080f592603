#pragma once

#include <cstddef>

class ByteStream {
public:
    virtual ~ByteStream() = default;

    /// Each answers how many bytes it moved; 0 on failure.
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
    virtual std::size_t Write(const void* data, std::size_t size) = 0;
};
