#pragma once

// A fuzz target defines Seeds and Fuzz. Both run inside one Sandbox, which lasts as long as the process.

#include <string>
#include <string_view>
#include <vector>

/// Good inputs to start from.
std::vector<std::string> Seeds();

/// Feeds the bytes to the reader, and uses what it makes of them.
void Fuzz(std::string_view input);

/// Makes a finding of a promise that the reader has broken without crashing.
void Require(bool kept, std::string_view promise);

/// The bytes of records, one after another.
template <typename... Records>
std::string BytesOf(const Records&... records) {
    return (std::string(reinterpret_cast<const char*>(&records), sizeof records) + ...);
}
