#include "platform/audio/SoundDevice.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio/WaveOut.h"
#include "platform/base/Clock.h"
#include "platform/base/Host.h"
#include "platform/base/Threads.h"

namespace {

constexpr DWORD kMinRate = 1'000;
constexpr DWORD kMaxRate = 192'000;

/// At least, since a transfer is rounded down to a power of two.
constexpr DWORD kTransfersPerSecond = 40;

/// SDL draws in some fifty libraries, which would slow down every start, while most runs make no sound at all.
struct Sdl {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);

#define SDL_CALL(name) decltype(&SDL_##name) name = reinterpret_cast<decltype(&SDL_##name)>(Find("SDL_" #name))
    SDL_CALL(SetHint);
    SDL_CALL(WasInit);
    SDL_CALL(InitSubSystem);
    SDL_CALL(GetNumAudioDevices);
    SDL_CALL(GetAudioDeviceName);
    SDL_CALL(OpenAudioDevice);
    SDL_CALL(PauseAudioDevice);
    SDL_CALL(LockAudioDevice);
    SDL_CALL(UnlockAudioDevice);
    SDL_CALL(CloseAudioDevice);
    SDL_CALL(TLSCleanup);
#undef SDL_CALL

    void* Find(const char* name) const {
        return library ? dlsym(library, name) : nullptr;
    }

    /// A failure is not final: the sound server may be there the next time.
    bool Start() const {
        if (!library)
            return false;
        SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        return WasInit(SDL_INIT_AUDIO) || InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
};

const Sdl& LoadedSdl() {
    static const Sdl sdl;
    return sdl;
}

/// A thread's turn at SDL's table of open devices, and at the preferred speaker.
class SdlTurn {
public:
    SdlTurn() : m_lock(s_mutex) {}

    /// SDL frees what it keeps for a thread, such as its last error, only for threads that it started.
    ~SdlTurn() {
        if (LoadedSdl().TLSCleanup)
            LoadedSdl().TLSCleanup();
    }

private:
    static inline std::mutex s_mutex;
    std::scoped_lock<std::mutex> m_lock;
};

constexpr char kStandInVariable[] = "VESTIGA_STAND_IN_MICROPHONE";

/// Its value: the burst's milliseconds, a blank, and the sound's file.
std::optional<host::StandInMicrophone> StandInOfThisRun() {
    const char* setting = std::getenv(kStandInVariable);
    if (!setting)
        return std::nullopt;
    char* rest = nullptr;
    const unsigned long burst = std::strtoul(setting, &rest, 10);
    if (burst == 0 || *rest != ' ')
        return std::nullopt;
    return host::StandInMicrophone{rest + 1, DWORD(burst)};
}

std::filesystem::path ListeningFile(const std::filesystem::path& sound) {
    return std::filesystem::path(sound) += ".listening";
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(stream), {}};
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

std::string& PreferredSpeaker() {
    static std::string name;
    return name;
}

bool IsSupported(const WAVEFORMATEX& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && (format.nChannels == 1 || format.nChannels == 2) &&
           format.wBitsPerSample == 16 && format.nSamplesPerSec >= kMinRate && format.nSamplesPerSec <= kMaxRate;
}

void ApplyVolume(std::span<std::int16_t> samples, DWORD volume, int channels) {
    constexpr int kFull = 0xFFFF;
    const int left = WORD(volume), right = WORD(volume >> 16);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int level = channels == 1 ? (left + right) / 2 : i % 2 == 0 ? left : right;
        samples[i] = std::int16_t(samples[i] * level / kFull);
    }
}

}  // namespace

/// The microphone of a test, as a sound server hands it over: each burst only once it has been said. Its mutex stands
/// for SDL's device lock, which a transfer holds.
class SoundDevice::StandIn {
public:
    StandIn(const host::StandInMicrophone& microphone, const WAVEFORMATEX& format, const Transfer& transfer)
        : m_transfer(transfer),
          m_sound(ReadSamples(microphone.sound)),
          m_listening(ListeningFile(microphone.sound)),
          m_burst(microphone.burst),
          m_samplesPerMillisecond(double(format.nSamplesPerSec * format.nChannels) / 1000),
          m_transferSamples(std::bit_floor(format.nSamplesPerSec / kTransfersPerSecond) * format.nChannels) {}

    /// At its next burst, as a sound server's stream ends only with the sound that it is waiting for.
    ~StandIn() {
        m_closing = true;
        m_thread.Join();
    }

    void Run() {
        const std::scoped_lock lock(m_mutex);
        m_paused = false;
        if (!m_thread)
            m_thread = Thread([this, since = Listen()] { HandOver(since); });
    }

    /// Sound that is said meanwhile is lost.
    void Pause() {
        const std::scoped_lock lock(m_mutex);
        m_paused = true;
    }

private:
    DWORD Listen() const {
        const DWORD since = GetTickCount();
        std::filesystem::path part = m_listening;
        part += ".part";
        std::ofstream(part) << since;
        std::error_code ignored;
        std::filesystem::rename(part, m_listening, ignored);
        return since;
    }

    void HandOver(DWORD since) {
        std::vector<std::int16_t> transfer;
        for (std::uint64_t burst = 1;; ++burst) {
            const std::uint64_t due = burst * m_burst;
            for (DWORD now = GetTickCount() - since; now < due; now = GetTickCount() - since)
                Sleep(DWORD(due - now));

            const std::size_t end = std::size_t(double(due) * m_samplesPerMillisecond);
            const std::scoped_lock lock(m_mutex);
            for (; m_said < end; m_said += transfer.size()) {
                transfer.assign(std::min(m_transferSamples, end - m_said), 0);
                if (m_said < m_sound.size())
                    std::copy_n(m_sound.begin() + std::ptrdiff_t(m_said),
                                std::min(transfer.size(), m_sound.size() - m_said), transfer.begin());
                if (!m_paused)
                    m_transfer(transfer);
            }
            if (m_closing)
                return;
        }
    }

    const Transfer& m_transfer;
    const std::vector<std::int16_t> m_sound;
    const std::filesystem::path m_listening;
    const DWORD m_burst;
    const double m_samplesPerMillisecond;
    const std::size_t m_transferSamples;

    std::mutex m_mutex;
    bool m_paused = true;
    std::size_t m_said = 0;
    std::atomic<bool> m_closing = false;
    Thread m_thread;  // last, so that it ends first
};

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() {
    m_standIn.reset();
    if (m_id == 0)
        return;
    const SdlTurn turn;
    LoadedSdl().CloseAudioDevice(m_id);
}

MMRESULT SoundDevice::OpenSpeaker(const WAVEFORMATEX& format, Transfer fill) {
    const auto fillAtVolume = [fill = std::move(fill), volume = waveOutGetVolume(),
                               channels = format.nChannels](std::span<std::int16_t> samples) {
        std::ranges::fill(samples, 0);
        fill(samples);
        ApplyVolume(samples, volume, channels);
    };
    const SdlTurn turn;
    return Open(Direction::Out, PreferredSpeaker(), format, fillAtVolume);
}

MMRESULT SoundDevice::OpenMicrophone(const WAVEFORMATEX& format, Transfer take) {
    if (const auto standIn = StandInOfThisRun()) {
        if (!IsSupported(format))
            return WAVERR_BADFORMAT;
        m_transfer = std::move(take);
        m_standIn = std::make_unique<StandIn>(*standIn, format, m_transfer);
        return MMSYSERR_NOERROR;
    }
    const SdlTurn turn;
    return Open(Direction::In, {}, format, [this, take = std::move(take)](std::span<std::int16_t> samples) {
        if (m_listening)
            take(samples);
    });
}

void SoundDevice::Run() {
    if (m_standIn)
        return m_standIn->Run();
    if (m_direction == Direction::In)
        return Listen(true);
    LoadedSdl().PauseAudioDevice(m_id, SDL_FALSE);
}

void SoundDevice::Pause() {
    if (m_standIn)
        return m_standIn->Pause();
    if (m_direction == Direction::In)
        return Listen(false);
    LoadedSdl().PauseAudioDevice(m_id, SDL_TRUE);
}

void SoundDevice::Listen(bool listening) {
    // Under the lock that a transfer holds, so that one under way ends first, as with a pause.
    LoadedSdl().LockAudioDevice(m_id);
    m_listening = listening;
    LoadedSdl().UnlockAudioDevice(m_id);
}

std::vector<std::string> SoundDevice::SpeakerNames() {
    const SdlTurn turn;
    const Sdl& sdl = LoadedSdl();
    const int count = sdl.Start() ? sdl.GetNumAudioDevices(SDL_FALSE) : 0;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const char* name = sdl.GetAudioDeviceName(i, SDL_FALSE);
        names.emplace_back(name ? name : "");
    }
    return names;
}

void SoundDevice::PreferSpeaker(std::string name) {
    const SdlTurn turn;
    PreferredSpeaker() = std::move(name);
}

MMRESULT SoundDevice::Open(Direction direction, const std::string& name, const WAVEFORMATEX& format,
                           Transfer transfer) {
    if (!IsSupported(format))
        return WAVERR_BADFORMAT;
    const Sdl& sdl = LoadedSdl();
    if (!sdl.Start())
        return MMSYSERR_NODRIVER;

    m_transfer = std::move(transfer);
    const SDL_AudioSpec wanted{
        .freq = int(format.nSamplesPerSec),
        .format = AUDIO_S16SYS,
        .channels = Uint8(format.nChannels),
        .samples = Uint16(std::bit_floor(format.nSamplesPerSec / kTransfersPerSecond)),
        .callback =
            [](void* transfer, Uint8* bytes, int size) {
                (*static_cast<Transfer*>(transfer))(
                    {reinterpret_cast<std::int16_t*>(bytes), size / sizeof(std::int16_t)});
            },
        .userdata = &m_transfer,
    };
    m_direction = direction;
    m_id = sdl.OpenAudioDevice(name.empty() ? nullptr : name.c_str(), direction == Direction::In, &wanted, nullptr, 0);
    // SDL starts a device paused, and a microphone's thread that finds itself paused waits for the sound server's next
    // sound and throws it away: from a server that hands sound over in bursts, the first burst of what is said after
    // Run. So a microphone runs at once, which is mostly before its thread first looks, and until Run its sound goes
    // nowhere.
    if (m_id != 0 && direction == Direction::In)
        sdl.PauseAudioDevice(m_id, SDL_FALSE);
    return m_id != 0 ? MMSYSERR_NOERROR : MMSYSERR_NODRIVER;
}

void host::UseStandInMicrophone(const std::optional<StandInMicrophone>& microphone) {
    if (!microphone) {
        unsetenv(kStandInVariable);
        return;
    }
    std::filesystem::remove(ListeningFile(microphone->sound));
    setenv(kStandInVariable, (std::to_string(microphone->burst) + " " + microphone->sound.string()).c_str(), true);
}

std::optional<DWORD> host::StandInMicrophoneListensSince() {
    const auto microphone = StandInOfThisRun();
    if (!microphone)
        return std::nullopt;
    DWORD since = 0;
    if (std::ifstream stream(ListeningFile(microphone->sound)); stream >> since)
        return since;
    return std::nullopt;
}
