#pragma once

// What the long runs share.

#include <functional>
#include <map>
#include <random>
#include <string>

/// All the chance that there is in one round.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    /// From `least` to `most`, both included.
    int Roll(int least, int most) { return std::uniform_int_distribution(least, most)(m_engine); }
    bool OneIn(int chances) { return Roll(1, chances) == 1; }
    auto Pick(const auto& choices) { return std::begin(choices)[Roll(0, int(std::size(choices)) - 1)]; }
    std::string Bytes(int count);

private:
    std::mt19937 m_engine;
};

/// Plays $SOAK_ROUNDS rounds, seeded from $SOAK_SEED on, or until one fails.
void PlayRounds(const std::function<void(Dice&)>& round);

/// Counts what a run has met, and prints that when it goes.
class Tally {
public:
    explicit Tally(std::string title) : m_title(std::move(title)) {}
    ~Tally();

    void Count(const std::string& what) { ++m_counts[what]; }

private:
    std::string m_title;
    std::map<std::string, int> m_counts;
};
