#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Command.h"
#include "tests/support/TestMicrophone.h"

/// A PulseAudio server of the test's own, on a socket in the sandbox: its microphone hears a steady tone, and its
/// speaker plays into nothing but a recording that the test can hear. It answers once the constructor has returned,
/// and from then on this process and the programs that it starts reach it through SDL.
class TestSoundServer {
public:
    explicit TestSoundServer(int hertz);
    TestSoundServer(const TestSoundServer&) = delete;

    /// Ends the server and its recording, and waits for them.
    ~TestSoundServer();

    /// Until a program records from the microphone.
    bool WaitForListener() const;

    /// What has reached the speaker so far, without the silence before and after it.
    HeardSound HearSpeaker() const;

private:
    /// Of the lines of `pactl list short WHAT`, the first field of those whose second one is `second`.
    std::vector<std::string> Listed(const std::string& what, const std::string& second) const;

    std::filesystem::path m_folder;
    std::string m_address;
    std::string m_microphone;  ///< its number
    std::optional<Command> m_server;
    std::optional<Command> m_speakerRecording;
};
