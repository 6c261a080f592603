#include "tests/support/TestSoundServer.h"

#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "tests/support/Sandbox.h"

namespace {

constexpr int kSampleRate = 8000;

std::string Script(int hertz, const std::filesystem::path& socket) {
    // The socket comes last, so that whoever reaches the server finds the rest there.
    return "load-module module-null-sink sink_name=speaker rate=" + std::to_string(kSampleRate) +
           " channels=1\n"
           "load-module module-sine-source source_name=microphone rate=" +
           std::to_string(kSampleRate) + " frequency=" + std::to_string(hertz) +
           "\n"
           "set-default-sink speaker\n"
           "set-default-source microphone\n"
           "load-module module-native-protocol-unix auth-anonymous=1 socket=" +
           socket.string() + "\n";
}

void Require(bool happened, const std::string& what) {
    if (!happened)
        throw std::runtime_error("The sound server did not come about: " + what);
}

}  // namespace

TestSoundServer::TestSoundServer(int hertz) : m_folder(ScratchPath("sound-server")) {
    std::filesystem::create_directories(m_folder / "home");
    WriteHostFile(m_folder / "server.pa", Script(hertz, m_folder / "socket"));
    m_address = "unix:" + (m_folder / "socket").string();

    // Whatever the server keeps, it keeps in the sandbox. It runs as root in CI, which it allows with a warning.
    const std::string home = (m_folder / "home").string();
    m_server.emplace(std::vector<std::string>{
        "env", "HOME=" + home, "XDG_CONFIG_HOME=" + home, "XDG_RUNTIME_DIR=" + home, "PULSE_STATE_PATH=" + home,
        "PULSE_RUNTIME_PATH=" + home, "pulseaudio", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
        "--realtime=no", "--high-priority=no", "--log-target=stderr", "-n", "-F", (m_folder / "server.pa").string()});
    Require(WaitUntil([&] {
                return !m_server->IsRunning() || RunCommand({"pactl", "--server", m_address, "info"}).exitCode == 0;
            }) && m_server->IsRunning(),
            m_server->Errors());

    const auto microphones = Listed("sources", "microphone");
    Require(microphones.size() == 1, "the microphone");
    m_microphone = microphones.front();

    m_speakerRecording.emplace(std::vector<std::string>{
        "parec", "--server", m_address, "--device", "speaker.monitor", "--raw", "--format=s16le",
        "--rate=" + std::to_string(kSampleRate), "--channels=1", (m_folder / "speaker.raw").string()});
    Require(WaitUntil([&] {
                return !m_speakerRecording->IsRunning() ||
                       !RunCommand({"pactl", "--server", m_address, "list", "short", "source-outputs"}).output.empty();
            }) && m_speakerRecording->IsRunning(),
            m_speakerRecording->Errors());

    setenv("SDL_AUDIODRIVER", "pulseaudio", true);
    setenv("PULSE_SERVER", m_address.c_str(), true);
}

TestSoundServer::~TestSoundServer() {
    setenv("SDL_AUDIODRIVER", "none", true);
    unsetenv("PULSE_SERVER");
    for (auto* command : {&m_speakerRecording, &m_server}) {
        (*command)->Signal(SIGTERM);
        (*command)->Wait();
    }
}

bool TestSoundServer::WaitForListener() const {
    return WaitUntil([&] { return !Listed("source-outputs", m_microphone).empty(); });
}

std::vector<std::string> TestSoundServer::Listed(const std::string& what, const std::string& second) const {
    std::istringstream lines(RunCommand({"pactl", "--server", m_address, "list", "short", what}).output);
    std::vector<std::string> found;
    for (std::string first, field, rest; std::getline(lines, first, '\t') && std::getline(lines, field, '\t') &&
                                         std::getline(lines, rest);)
        if (field == second)
            found.push_back(first);
    return found;
}

HeardSound TestSoundServer::HearSpeaker() const {
    return HearRawSound(m_folder / "speaker.raw", kSampleRate, Silence::Trimmed);
}
