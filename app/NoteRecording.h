#pragma once

#include <string_view>

#include "platform/base/Types.h"

class MainWnd;

/// A voice note being recorded on a screen, by the rule that every screen keeps. The recording has ended when the user
/// stops it, when its minute is up, or when the recorder has stopped by itself, with a file or without one. It has left
/// a note when its file has arrived and holds sound.
class NoteRecording {
public:
    /// The path is the screen's own, and outlives this.
    NoteRecording(MainWnd& main, std::u16string_view path) : m_main(main), m_path(path) {}

    /// What lies at the path goes first, so a screen that wants an earlier note takes it before. False when the
    /// recorder cannot start.
    bool Start();

    bool IsRunning() const { return m_running; }

    /// How long the recording has listened, by the recorder's own clock, up to the minute.
    DWORD Elapsed() const;

    /// The minute is up, or the recorder has stopped by itself. The screen then takes the note.
    bool HasEnded() const;

    /// Ends the recording if it runs, and waits for its file. True once for each recording that has left a note at the
    /// path; a file without sound is removed.
    bool Take();

    /// The screen is left: a file that is still on its way is no longer awaited.
    void Forget() { m_awaited = false; }

private:
    MainWnd& m_main;
    std::u16string_view m_path;
    bool m_running = false;
    bool m_awaited = false;
};
