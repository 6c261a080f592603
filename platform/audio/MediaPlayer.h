#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/audio/PlayState.h"
#include "platform/base/Threads.h"

/// What the media player tells, in order and on a thread of its own. A handler may call the player.
class MediaPlayerEvents {
public:
    virtual void PlayStateChange(PlayState state) = 0;

    /// The file is missing or not AMR-NB, or there is no speaker. Nothing is playing.
    virtual void Error() = 0;

protected:
    ~MediaPlayerEvents() = default;
};

/// Plays one AMR file at a time. Every call may come from any thread.
class MediaPlayer {
public:
    /// The sink outlives the player.
    explicit MediaPlayer(MediaPlayerEvents& sink);
    MediaPlayer(const MediaPlayer&) = delete;
    ~MediaPlayer();

    /// Closes the present file and plays this one. At its end the state is MediaEnded, and at once Stopped.
    void SetUrl(std::u16string_view path);

    /// These do nothing unless it is playing, or paused.
    void Pause();
    void Resume();

    /// Forgets the file, and the events about it that have not been told yet.
    void Close();

    PlayState State() const;

    /// In seconds. There is no duration without a file, and the position is 0 unless it is playing or paused.
    std::optional<double> Duration() const;
    double Position() const;

private:
    class Playback;

    /// A new state, or nothing for an error.
    using Notice = std::optional<PlayState>;

    void Forget();
    void Enter(PlayState state);
    void Post(Notice notice);
    void TellEvents();
    bool TellNextEvent();

    MediaPlayerEvents& m_sink;
    const Event m_news;
    const Event m_quit;

    mutable std::mutex m_mutex;
    std::unique_ptr<Playback> m_playback;
    PlayState m_state = PlayState::Undefined;
    std::optional<double> m_duration;
    std::deque<Notice> m_notices;

    Thread m_eventThread;  // last, so that it starts last and ends first
};
