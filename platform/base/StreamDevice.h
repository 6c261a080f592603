#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/Types.h"

/// A driver that programs open with CreateFileW and ask with DeviceIoControl, from any thread.
class StreamDevice {
public:
    virtual ~StreamDevice() = default;

    /// The length of the reply, or nothing when the request fails.
    virtual std::optional<std::size_t> IoControl(DWORD code, std::span<const std::byte> input,
                                                 std::span<std::byte> output) = 0;
};

/// Puts a driver behind a name such as "CLL0:" in this process, in place of the one that was there. Null takes it away.
void RegisterDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device);
std::shared_ptr<StreamDevice> FindDevice(std::u16string_view name);
