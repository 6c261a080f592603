#include "platform/audio/SoundDevice.h"

#include <algorithm>
#include <bit>
#include <mutex>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio/WaveOut.h"
#include "platform/base/Host.h"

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

/// The microphone that a test feeds in place of the host's. Its lock stands for SDL's device lock: a transfer holds it.
struct StandInMicrophone {
    std::mutex mutex;
    bool used = false;
    const SoundDevice::Transfer* running = nullptr;
};

StandInMicrophone& TheStandIn() {
    static StandInMicrophone standIn;
    return standIn;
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

SoundDevice::~SoundDevice() {
    if (m_standIn)
        Pause();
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
    if (const std::scoped_lock lock(TheStandIn().mutex); TheStandIn().used) {
        if (!IsSupported(format))
            return WAVERR_BADFORMAT;
        m_standIn = true;
        m_transfer = std::move(take);
        return MMSYSERR_NOERROR;
    }
    const SdlTurn turn;
    return Open(Direction::In, {}, format, std::move(take));
}

void SoundDevice::Run() {
    if (m_standIn) {
        const std::scoped_lock lock(TheStandIn().mutex);
        TheStandIn().running = &m_transfer;
        return;
    }
    LoadedSdl().PauseAudioDevice(m_id, SDL_FALSE);
}

void SoundDevice::Pause() {
    if (m_standIn) {
        const std::scoped_lock lock(TheStandIn().mutex);
        if (TheStandIn().running == &m_transfer)
            TheStandIn().running = nullptr;
        return;
    }
    LoadedSdl().PauseAudioDevice(m_id, SDL_TRUE);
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
    m_id = sdl.OpenAudioDevice(name.empty() ? nullptr : name.c_str(), direction == Direction::In, &wanted, nullptr, 0);
    return m_id != 0 ? MMSYSERR_NOERROR : MMSYSERR_NODRIVER;
}

void host::UseStandInMicrophone(bool use) {
    const std::scoped_lock lock(TheStandIn().mutex);
    TheStandIn().used = use;
}

bool host::DeliverToMicrophone(std::span<std::int16_t> samples) {
    const std::scoped_lock lock(TheStandIn().mutex);
    if (!TheStandIn().running)
        return false;
    (*TheStandIn().running)(samples);
    return true;
}
