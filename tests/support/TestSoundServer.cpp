/*
 * Runs a PipeWire or PulseAudio server as child processes, gives it a null sink as speaker and a
 * tone as microphone, and points this process's environment at it. The constructor's order
 * matters: the server must answer before the devices are loaded, and both devices must exist
 * before they become the defaults. Programs collect in m_programs as they start, and the
 * destructor ends them in reverse. Only a late microphone needs a thread: SpeakInBursts() sleeps
 * until Speak() sets m_speaking under m_speakingMutex, then writes the tone into the server's pipe
 * on a fixed schedule.
 */
#include "tests/support/TestSoundServer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ranges>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/Sandbox.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// Both devices, the recording and ToneAt() use this rate, so a sample count means the same time
// everywhere: 8 samples are 1 ms.
constexpr int kSampleRate = 8000;

// An unset variable reads as empty, since a std::string must not be built from the null that
// getenv gives.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Looks through PATH as a shell would, but skips empty entries: "/usr/bin::/bin" tries two
// folders. Without PATH nothing counts as installed.
bool IsInstalled(const std::string& program) {
    std::istringstream folders(Variable("PATH"));
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The lists are static, so the reference stays valid for the callers' loops.
const std::vector<std::string>& ProgramsOf(SoundServerKind kind) {
    static const std::vector<std::string> pipeWire{"pipewire", "pipewire-pulse", "wireplumber", "pw-cli"};
    static const std::vector<std::string> pulseAudio{"pulseaudio"};
    return kind == SoundServerKind::kPipeWire ? pipeWire : pulseAudio;
}

void Require(bool happened, const std::string& what) {
    if (!happened)
        throw std::runtime_error("The sound server did not come about: " + what);
}

// The session manager links the programs' sound to the server's speaker and microphone. Here it watches none of the
// machine's devices, and asks no one on D-Bus for them.
constexpr std::string_view kSessionManagerSettings =
    "alsa_monitor.enabled = false\n"
    "v4l2_monitor.enabled = false\n"
    "libcamera_monitor.enabled = false\n"
    "default_access.properties[\"enable-flatpak-portal\"] = false\n";

}  // namespace

// A name that is set but unknown throws instead of falling back, so a misspelt setting cannot
// quietly test the other server. Unset, one missing PipeWire program is enough to choose
// PulseAudio, whose own presence the constructor checks.
SoundServerKind ChosenSoundServer() {
    const std::string named = Variable("VESTIGA_SOUND_SERVER");
    if (named == "pipewire")
        return SoundServerKind::kPipeWire;
    if (named == "pulseaudio")
        return SoundServerKind::kPulseAudio;
    if (!named.empty())
        throw std::invalid_argument("VESTIGA_SOUND_SERVER is pipewire or pulseaudio, not " + named);
    return std::ranges::all_of(ProgramsOf(SoundServerKind::kPipeWire), IsInstalled) ? SoundServerKind::kPipeWire
                                                                                    : SoundServerKind::kPulseAudio;
}

const char* NameOf(SoundServerKind kind) {
    return kind == SoundServerKind::kPipeWire ? "PipeWire" : "PulseAudio";
}

TestSoundServer::TestSoundServer(SoundServerKind kind, int hertz, std::string_view sdlDriver, Microphone microphone)
    : m_folder(ScratchPath("sound-server")) {
    // CI picks these tests by that name: the thread checker leaves them out, and PulseAudio takes a turn at them.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test outside a running one, as in a suite's shared set-up, and the name
    // is then not checked.
    if (test && !std::string_view(test->test_suite_name()).ends_with("SoundServer"))
        throw std::logic_error("A test through a sound server belongs to a suite whose name ends in SoundServer.");
    for (const std::string& program : ProgramsOf(kind))
        Require(IsInstalled(program), program + " is not installed");
    for (const std::string program : {"pactl", "parec", "sox"})
        Require(IsInstalled(program), program + " is not installed");
    // The pulseaudio driver fits both kinds, because PipeWire is started here with its PulseAudio
    // server. The pipewire driver needs PipeWire itself.
    Require(sdlDriver == "pulseaudio" || (sdlDriver == "pipewire" && kind == SoundServerKind::kPipeWire),
            "SDL's " + std::string(sdlDriver) + " driver does not reach " + NameOf(kind));
    fs::create_directories(m_folder / "home");
    if (kind == SoundServerKind::kPipeWire)
        StartPipeWire();
    else
        StartPulseAudio();

    // A null sink discards what it is given, but its monitor source hands the same sound back, and
    // that is what gets recorded below.
    Require(Control({"load-module", "module-null-sink", "sink_name=speaker", "rate=" + std::to_string(kSampleRate),
                     "channels=1"})
                    .exitCode == 0,
            "the speaker");
    // PipeWire's PulseAudio server has no tone of its own, so there the microphone is always a pipe.
    if (kind == SoundServerKind::kPulseAudio && !microphone.burst)
        Require(Control({"load-module", "module-sine-source", "source_name=microphone",
                         "rate=" + std::to_string(kSampleRate), "frequency=" + std::to_string(hertz)})
                        .exitCode == 0,
                "the microphone");
    else
        AddPipeMicrophone(hertz, microphone.burst);
    // Runs set-default-sink speaker, then set-default-source microphone, so that programs which
    // name no device get these two.
    for (const auto& [what, name] : {std::pair{"sink", "speaker"}, {"source", "microphone"}})
        Require(Control({std::string("set-default-") + what, name}).exitCode == 0, name);
    // The server lists recording streams by the number of their source, not its name, so
    // WaitForListener() needs the number.
    const auto microphones = Listed("sources", 1, "microphone");
    Require(microphones.size() == 1, "the microphone");
    m_microphone = microphones.front();

    // Recording starts before the constructor returns, so it covers whatever a test plays later.
    Command& speakerRecording =
        Keep({"parec", "--server", m_address, "--device", "speaker.monitor", "--raw", "--format=s16le",
              "--rate=" + std::to_string(kSampleRate), "--channels=1", (m_folder / "speaker.raw").string()});
    // The wait also ends when the recorder dies, which saves the full timeout; the second
    // IsRunning() tells the two outcomes apart. No other program records yet, so any stream in the
    // list is the recorder's.
    Require(WaitUntil([&] {
                return !speakerRecording.IsRunning() || !Control({"list", "short", "source-outputs"}).output.empty();
            }) &&
                speakerRecording.IsRunning(),
            speakerRecording.Errors());

    // Set after the last check: a constructor that throws gets no destructor call, and so must not
    // leave these variables behind.
    setenv("SDL_AUDIODRIVER", std::string(sdlDriver).c_str(), true);
    setenv("PULSE_SERVER", m_address.c_str(), true);
    if (kind == SoundServerKind::kPipeWire)
        setenv("PIPEWIRE_REMOTE", (m_folder / "home" / "pipewire-0").c_str(), true);
}

void TestSoundServer::StartPulseAudio() {
    // Whatever else the server needs it loads once it answers. It runs as root in CI, which it allows with a warning.
    const fs::path socket = m_folder / "socket";
    WriteHostFile(m_folder / "server.pa",
                  "load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket.string() + "\n");
    // Needed before the wait below, because Control() hands this address to pactl.
    m_address = "unix:" + socket.string();
    // In the foreground the server stays a child that can be watched and signalled, and the
    // negative idle time keeps it up while no client is connected.
    Command& server =
        Start({"pulseaudio", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--realtime=no",
               "--high-priority=no", "--log-target=stderr", "-n", "-F", (m_folder / "server.pa").string()});
    Require(WaitUntil([&] { return !server.IsRunning() || Control({"info"}).exitCode == 0; }) && server.IsRunning(),
            server.Errors());
}

// The core server must answer first, as the session manager and the PulseAudio server are both its
// clients.
void TestSoundServer::StartPipeWire() {
    const fs::path home = m_folder / "home";
    // The names are plain char pointers, so the comparison goes through string_view to compare
    // text and not addresses.
    for (const auto* part : {"main", "bluetooth"})
        WriteHostFile(home / "config" / "wireplumber" / (std::string(part) + ".lua.d") / "60-sandbox.lua",
                      part == std::string_view("main") ? kSessionManagerSettings : "bluez_monitor.enabled = false\n");
    // Must agree with the PULSE_RUNTIME_PATH that Start() sets, as the socket is made in that
    // folder.
    m_address = "unix:" + (home / "pulse" / "native").string();

    Command& server = Start({"pipewire"});
    Require(WaitUntil([&] {
                return !server.IsRunning() ||
                       RunCommand({"pw-cli", "--remote", (home / "pipewire-0").string(), "info", "0"}).exitCode == 0;
            }) &&
                server.IsRunning(),
            server.Errors());
    Command& sessionManager = Start({"wireplumber"});
    Command& pulseServer = Start({"pipewire-pulse"});
    // One question covers both programs: the list comes through pipewire-pulse, and the entry in
    // it shows that wireplumber has connected.
    Require(WaitUntil([&] {
                return !sessionManager.IsRunning() || !pulseServer.IsRunning() ||
                       !Listed("clients", 2, "wireplumber").empty();
            }) &&
                sessionManager.IsRunning() && pulseServer.IsRunning(),
            sessionManager.Errors() + pulseServer.Errors());
}

// The module is loaded before either writer starts, because it makes the pipe that they open.
void TestSoundServer::AddPipeMicrophone(int hertz, std::optional<milliseconds> burst) {
    m_pipe = m_folder / "microphone";
    Require(Control({"load-module", "module-pipe-source", "source_name=microphone", "file=" + m_pipe.string(),
                     "format=s16le", "rate=" + std::to_string(kSampleRate), "channels=1"})
                    .exitCode == 0,
            "the microphone");
    if (burst) {
        m_burstWriter =
            std::jthread([this, hertz, burst](std::stop_token stop) { SpeakInBursts(hertz, *burst, stop); });
        return;
    }
    // Steady: the server reads the tone as its clock asks for it, and the writer waits while the pipe is full.
    m_toneWriter =
        &Keep(std::vector<std::string>{"sox", "--no-show-progress", "--null", "--rate", std::to_string(kSampleRate),
                                       "--channels", "1", "--bits", "16", "--encoding", "signed-integer", "--type",
                                       "raw", m_pipe.string(), "synth", "1:00:00", "sine", std::to_string(hertz)});
}

// Wakes the burst writer. The writer copies the first moment it sees, so a later call returns a
// new time but does not shift the bursts.
steady_clock::time_point TestSoundServer::Speak() {
    const std::scoped_lock lock(m_speakingMutex);
    m_speaking = steady_clock::now();
    m_spoken.notify_all();
    return *m_speaking;
}

// Depends on nothing but its arguments, so a test can work out the samples it should receive. At
// 1000 Hz a period is 8 samples: sample 0 is 0 and sample 2, a quarter period on, is the peak of
// 16000, about half of the 16-bit range.
std::int16_t TestSoundServer::ToneAt(int hertz, std::uint64_t sample) {
    return std::int16_t(16000 * std::sin(2 * M_PI * hertz * double(sample) / kSampleRate));
}

void TestSoundServer::SpeakInBursts(int hertz, milliseconds burst, std::stop_token stop) {
    // The server holds the pipe's other end, so opening it does not wait.
    const int pipe = open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // An exception that left this thread would end the whole process, so a failed open just ends
    // the thread.
    if (pipe < 0)
        return;
    std::unique_lock lock(m_speakingMutex);
    // False means that a stop was requested before Speak() was called, and then only the pipe is
    // left to close.
    if (m_spoken.wait(lock, stop, [&] { return m_speaking.has_value(); })) {
        const steady_clock::time_point since = *m_speaking;
        // A burst of 200 ms holds 8000 * 200 / 1000 = 1600 samples.
        std::vector<std::int16_t> samples(std::size_t(kSampleRate * burst.count() / 1000));
        // Runs on across bursts, so the tone's phase does not jump where two of them meet.
        std::uint64_t said = 0;
        // Deadlines count from the first moment, so delays do not add up: bursts of 200 ms are due
        // at 200, 400 and 600 ms. The false predicate keeps a notification from ending the wait
        // early.
        for (int count = 1;; ++count) {
            // Each burst only once its last sample has been said.
            m_spoken.wait_until(lock, stop, since + count * burst, [] { return false; });
            // The wait gives false at the deadline as well, so only the token tells a stop from a
            // burst that is due.
            if (stop.stop_requested())
                break;
            for (std::int16_t& sample : samples)
                sample = ToneAt(hertz, said++);
            // A burst that the server does not take is lost, as a device's would be.
            const auto* bytes = reinterpret_cast<const char*>(samples.data());
            // One write may take only part of the burst, so the loop goes on from the first byte
            // not yet taken.
            for (std::size_t left = samples.size() * sizeof(std::int16_t); left > 0 && !stop.stop_requested();) {
                const ssize_t written = write(pipe, bytes, left);
                if (written > 0) {
                    bytes += written;
                    left -= std::size_t(written);
                } else if (errno == EAGAIN) {
                    // The pipe is full. Waiting at most 100 ms at a time lets the loop notice a
                    // stop request.
                    pollfd ready{pipe, POLLOUT, 0};
                    poll(&ready, 1, 100);
                } else {
                    // Drops the rest of this burst only. The sample count has already passed it,
                    // so later bursts keep their place in time.
                    break;
                }
            }
        }
    }
    close(pipe);
}

// Clearing the environment keeps the desktop's bus and server addresses from the program.
// XDG_RUNTIME_DIR is the home folder itself, which is why PipeWire's socket is found directly in
// it.
Command& TestSoundServer::Start(const std::vector<std::string>& program) {
    const std::string home = (m_folder / "home").string();
    std::vector<std::string> arguments{"env",
                                       "-i",
                                       "PATH=" + Variable("PATH"),
                                       "HOME=" + home,
                                       "XDG_CONFIG_HOME=" + home + "/config",
                                       "XDG_DATA_HOME=" + home + "/data",
                                       "XDG_STATE_HOME=" + home + "/state",
                                       "XDG_RUNTIME_DIR=" + home,
                                       "PULSE_STATE_PATH=" + home,
                                       "PULSE_RUNTIME_PATH=" + home + "/pulse"};
    arguments.insert(arguments.end(), program.begin(), program.end());
    return Keep(arguments);
}

// Each Command has its own allocation, so references and m_toneWriter stay valid when the vector
// grows.
Command& TestSoundServer::Keep(const std::vector<std::string>& arguments) {
    return *m_programs.emplace_back(std::make_unique<Command>(arguments));
}

TestSoundServer::~TestSoundServer() {
    // Before the server, which would leave it writing to a pipe that nobody reads.
    if (m_burstWriter.joinable()) {
        // The stop request ends the writer's waits, which take its token. The thread's own
        // destructor would join too late, after the programs have ended.
        m_burstWriter.request_stop();
        m_burstWriter.join();
    }
    // Naming a driver, instead of unsetting the variable, keeps SDL from picking one by itself.
    setenv("SDL_AUDIODRIVER", "none", true);
    unsetenv("PULSE_SERVER");
    unsetenv("PIPEWIRE_REMOTE");
    // Clients end before the server they use: with PipeWire and a steady tone that is parec, sox,
    // pipewire-pulse, wireplumber, pipewire.
    for (auto& program : m_programs | std::views::reverse) {
        // The microphone's writer may wait on a full pipe, where only this signal reaches it.
        program->Signal(program.get() == m_toneWriter ? SIGKILL : SIGTERM);
        program->Wait();
    }
}

// The exit code is left to the caller, since the waits at start-up ask before the server can
// answer.
CommandResult TestSoundServer::Control(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"pactl", "--server", m_address});
    return RunCommand(arguments);
}

// Matching the microphone's number leaves out the speaker's recorder, which is always listed too
// but reads another source.
bool TestSoundServer::WaitForListener() const {
    return WaitUntil([&] { return !Listed("source-outputs", 1, m_microphone).empty(); });
}

// Fields are parted by tabs. For column 1 and "microphone", a line that starts with 7, tab,
// microphone gives "7"; lines with too few fields are skipped.
std::vector<std::string> TestSoundServer::Listed(const std::string& what, int column, const std::string& value) const {
    std::istringstream lines(Control({"list", "short", what}).output);
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (static_cast<int>(fields.size()) > column && fields[column] == value)
            found.push_back(fields.front());
    }
    return found;
}

// Reads the file while parec may still be adding to it. Raw sound has no header, so the rate must
// be the one parec was given.
HeardSound TestSoundServer::HearSpeaker() const {
    return HearRawSound(m_folder / "speaker.raw", kSampleRate, Silence::Trimmed);
}
