#pragma once

// A fuzz target defines Seeds and Fuzz. Both run inside one Sandbox, which lasts as long as the process.

#include <random>
#include <string>
#include <string_view>
#include <vector>

/// Good inputs to start from.
std::vector<std::string> Seeds();

/// Feeds the bytes to the reader, and uses what it makes of them.
void Fuzz(std::string_view input);

using Random = std::minstd_rand;

/// A target whose format few changes of bytes survive may define this too: a change that keeps the input well-formed.
[[gnu::weak]] void Mutate(std::string& input, Random& random);

template <typename Item>
Item OneOf(Random& random, std::initializer_list<Item> items) {
    return items.begin()[random() % items.size()];
}

/// Makes a finding of a promise that the reader has broken without crashing.
void Require(bool kept, std::string_view promise);

/// The bytes of records, one after another.
template <typename... Records>
std::string BytesOf(const Records&... records) {
    return (std::string(reinterpret_cast<const char*>(&records), sizeof records) + ...);
}
