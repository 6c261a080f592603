#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/Command.h"
#include "tests/support/TestMicrophone.h"

/// The sound servers that a desktop may run. $VESTIGA_SOUND_SERVER names one, `pipewire` or `pulseaudio`; without it
/// the tests take PipeWire where it is installed, with its PulseAudio server and its session manager, else PulseAudio.
enum class SoundServerKind { kPipeWire, kPulseAudio };
SoundServerKind ChosenSoundServer();
const char* NameOf(SoundServerKind kind);

/// How the server's microphone hands over what it hears: at once, or each burst only once it has been said, as a
/// server that is fed by a device in bursts does.
struct Microphone {
    static Microphone Steady() { return {}; }
    static Microphone Late(std::chrono::milliseconds burst) { return {burst}; }

    std::optional<std::chrono::milliseconds> burst;
};

/// A sound server of the test's own, with its sockets and all it keeps in the sandbox: it reaches no device, bus or
/// server of the desktop. Its microphone hears a tone in real time, and its speaker plays into nothing but a recording
/// that the test can hear. It answers once the constructor has returned, and from then on this process and the
/// programs that it starts reach it through SDL's driver of that name: `pulseaudio`, and on PipeWire `pipewire`.
class TestSoundServer {
public:
    TestSoundServer(SoundServerKind kind, int hertz, std::string_view sdlDriver = "pulseaudio",
                    Microphone microphone = Microphone::Steady());
    TestSoundServer(const TestSoundServer&) = delete;

    /// Ends the server and its recording, and waits for them.
    ~TestSoundServer();

    /// Until a program records from the microphone.
    bool WaitForListener() const;

    /// A late microphone hears its tone only from now on, and hands over each burst of it once the burst has been
    /// said. Gives that moment.
    std::chrono::steady_clock::time_point Speak();

    /// The sample of a late microphone's tone that many samples after it began to speak, at the server's 8 kHz.
    static std::int16_t ToneAt(int hertz, std::uint64_t sample);

    /// What has reached the speaker so far, without the silence before and after it.
    HeardSound HearSpeaker() const;

private:
    void StartPulseAudio();
    void StartPipeWire();
    /// A pipe source, fed steadily by sox or in bursts by the test.
    void AddPipeMicrophone(int hertz, std::optional<std::chrono::milliseconds> burst);
    void SpeakInBursts(int hertz, std::chrono::milliseconds burst, std::stop_token stop);

    /// A server program, whose environment holds only the path, and folders in the sandbox.
    Command& Start(const std::vector<std::string>& program);
    /// Any other program that runs as long as the server.
    Command& Keep(const std::vector<std::string>& arguments);

    /// `pactl` on this server.
    CommandResult Control(std::vector<std::string> arguments) const;

    /// Of the lines of `pactl list short WHAT`, the first field of those whose field `column` is `value`.
    std::vector<std::string> Listed(const std::string& what, int column, const std::string& value) const;

    std::filesystem::path m_folder;
    std::string m_address;
    std::string m_microphone;                          ///< its number
    std::vector<std::unique_ptr<Command>> m_programs;  ///< in the order in which they started
    Command* m_toneWriter = nullptr;                   ///< one of them, for a steady pipe
    std::filesystem::path m_pipe;
    std::optional<std::chrono::steady_clock::time_point> m_speaking;
    std::mutex m_speakingMutex;
    std::condition_variable_any m_spoken;
    std::jthread m_burstWriter;  // last, so that it stops first
};
