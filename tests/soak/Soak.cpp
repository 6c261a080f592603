/*
 * Gives each round dice of its own, so that a failing seed can be played alone. Without the
 * variables, one round runs with seed 1.
 */
#include "tests/soak/Soak.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

unsigned Setting(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::stoul(value) : 1;
}

}  // namespace

std::string Dice::Bytes(int count) {
    std::string bytes(count, '\0');
    // Uses one draw of the engine for each byte and keeps its lowest bits.
    std::ranges::generate(bytes, [this] { return char(m_engine()); });
    return bytes;
}

void PlayRounds(const std::function<void(Dice&)>& round) {
    const unsigned first = Setting("SOAK_SEED"), end = first + Setting("SOAK_ROUNDS");
    for (unsigned seed = first; seed != end && !testing::Test::HasFailure(); ++seed) {
        std::printf("Seed %u\n", seed);
        // Flushed now, so the seed is known even if the round crashes.
        std::fflush(stdout);
        SCOPED_TRACE("seed " + std::to_string(seed));
        Dice dice(seed);
        round(dice);
    }
}

Tally::~Tally() {
    if (!m_counts.empty())
        std::printf("%s\n", m_title.c_str());
    for (const auto& [what, count] : m_counts)
        std::printf("%8d  %s\n", count, what.c_str());
}
