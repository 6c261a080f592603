#pragma once

#include <deque>
#include <string>
#include <vector>

#include "phone/Arguments.h"
#include "tests/soak/Soak.h"

/// Someone who uses the running phone without looking at it. The dice alone decide, so a seed always gives the same
/// input; which screen meets it also depends on how fast the programs are.
class RandomUser {
public:
    explicit RandomUser(Dice& dice) : m_dice(dice) {}

    /// One tap, drag, key, text or command. Answers which of these.
    std::string Act();

    /// Waits until the program in front has taken all input so far. False when it does not.
    bool AwaitAnswer();

    /// The last commands of the phone program, one a line.
    std::string RecentActs() const;

private:
    void Tap();
    void Drag();
    void Key();
    void Type();
    void Choose();
    void Give(const std::string& name, void (*command)(Arguments), const std::vector<std::string>& arguments);

    Dice& m_dice;
    std::deque<std::string> m_recent;
};
