/*
 * Plays a file by letting the speaker's thread pull samples from a decoder, while a second thread
 * tells the sink what happened. Calls change the state under the mutex and queue notices; the
 * event thread takes them out one at a time. The end of the sound arrives from the speaker's
 * thread as a flag and an event, which the event thread turns into state changes.
 */
#include "platform/audio/MediaPlayer.h"

#include <atomic>

#include "platform/audio/AmrDecoder.h"
#include "platform/audio/SoundDevice.h"

namespace {

double Seconds(std::size_t samples) {
    return double(samples) / kAmrSampleRate;
}

}  // namespace

/// One run through a file. The speaker's thread takes no lock of the player's, so the player may wait for it.
class MediaPlayer::Playback {
public:
    Playback(AmrDecoder decoder, Event ended) : m_decoder(std::move(decoder)), m_ended(std::move(ended)) {}

    bool Open() {
        // The callback keeps this object's address, so a Playback must not move once it is open;
        // the player holds it by pointer.
        const auto fill = [this](std::span<std::int16_t> samples) { Fill(samples); };
        return m_speaker.OpenSpeaker(WAVEFORMATEX::Mono16(kAmrSampleRate), fill) == MMSYSERR_NOERROR;
    }

    SoundDevice& Speaker() { return m_speaker; }
    double Position() const { return Seconds(m_played); }
    bool HasEnded() const { return m_hasEnded; }

private:
    void Fill(std::span<std::int16_t> samples) {
        const std::size_t count = m_decoder.Read(samples);
        // Where 256 samples are wanted and 100 remain, 100 count as played and 156 as silence. The
        // speaker has zeroed the buffer beforehand, so the rest is silent.
        m_played += count;
        // The note has ended when the speaker has played its last sound, not when it was handed that.
        m_silence += samples.size() - count;
        // The exchange lets the event be set once, although silence keeps being asked for.
        if (m_silence >= kLagSamples && !m_hasEnded.exchange(true))
            m_ended.Set();
    }

    static constexpr std::size_t kLagSamples = kAmrSampleRate * SoundDevice::kSpeakerLagMilliseconds / 1000;

    AmrDecoder m_decoder;
    const Event m_ended;
    std::atomic<std::size_t> m_played = 0;
    std::size_t m_silence = 0;  ///< of the speaker's thread
    std::atomic<bool> m_hasEnded = false;
    SoundDevice m_speaker;  // last, so that it stops first
};

MediaPlayer::MediaPlayer(MediaPlayerEvents& sink) : m_sink(sink), m_eventThread([this] { TellEvents(); }) {}

MediaPlayer::~MediaPlayer() {
    // Drops the playback and the untold notices first, so the event thread finds nothing more to
    // tell when it is asked to quit.
    Close();
    m_quit.Set();
}

void MediaPlayer::SetUrl(std::u16string_view path) {
    const std::scoped_lock lock(m_mutex);
    // The old file goes first, so a new one that fails to open leaves nothing playing.
    Forget();
    auto decoder = AmrDecoder::Open(path);
    if (!decoder)
        return Post(std::nullopt);
    m_duration = Seconds(decoder->SampleCount());

    auto playback = std::make_unique<Playback>(std::move(*decoder), m_news);
    if (!playback->Open())
        return Post(std::nullopt);
    m_playback = std::move(playback);
    m_playback->Speaker().Run();
    Enter(PlayState::Playing);
}

void MediaPlayer::Pause() {
    const std::scoped_lock lock(m_mutex);
    // Playing and Paused imply that there is a playback, which is why it is used below without a
    // check.
    if (m_state != PlayState::Playing)
        return;
    m_playback->Speaker().Pause();
    Enter(PlayState::Paused);
}

void MediaPlayer::Resume() {
    const std::scoped_lock lock(m_mutex);
    if (m_state != PlayState::Paused)
        return;
    m_playback->Speaker().Run();
    Enter(PlayState::Playing);
}

void MediaPlayer::Close() {
    const std::scoped_lock lock(m_mutex);
    Forget();
}

PlayState MediaPlayer::State() const {
    const std::scoped_lock lock(m_mutex);
    return m_state;
}

std::optional<double> MediaPlayer::Duration() const {
    const std::scoped_lock lock(m_mutex);
    return m_duration;
}

double MediaPlayer::Position() const {
    const std::scoped_lock lock(m_mutex);
    return m_playback ? m_playback->Position() : 0;
}

// The caller holds the mutex, as for Enter and Post.
void MediaPlayer::Forget() {
    m_playback.reset();
    m_state = PlayState::Undefined;
    m_duration.reset();
    m_notices.clear();
}

void MediaPlayer::Enter(PlayState state) {
    m_state = state;
    Post(state);
}

void MediaPlayer::Post(Notice notice) {
    m_notices.push_back(notice);
    m_news.Set();
}

void MediaPlayer::TellEvents() {
    // Index 0 is the quit event; any other result means news.
    while (WaitForMultipleObjects({m_quit, m_news}) != 0) {
        // One signal may stand for several notices, so the queue is emptied before waiting again.
        while (TellNextEvent()) {
        }
    }
}

bool MediaPlayer::TellNextEvent() {
    std::unique_lock lock(m_mutex);
    if (m_playback && m_playback->HasEnded()) {
        // Releasing the playback makes this happen once per file. Both states are entered under
        // one lock, so State() already gives Stopped when the sink hears of MediaEnded.
        m_playback.reset();
        Enter(PlayState::MediaEnded);
        Enter(PlayState::Stopped);
    }
    if (m_notices.empty())
        return false;
    const Notice notice = m_notices.front();
    m_notices.pop_front();
    // The sink is called without the mutex, which is not recursive: a handler that calls the
    // player would otherwise block on its own thread.
    lock.unlock();

    if (notice)
        m_sink.PlayStateChange(*notice);
    else
        m_sink.Error();
    return true;
}
