#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "tests/support/Command.h"

struct Screenshot {
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const;

    /// How many pixels of the area have this colour, as the 16-bit screen shows it.
    int Count(const RECT& area, COLORREF color) const;
    bool operator==(const Screenshot&) const = default;
};

/// A real headless phone on the test's root, driven through the phone program. It is stopped when this goes; a crash
/// or a sanitizer's report in any of its programs fails the test, and a failed test prints the debug log.
///
/// The test's own process joins it with its first window call. The input commands return when the input has been
/// handed to the program, so a test whose own thread owns the window pumps its messages afterwards.
class TestPhone {
public:
    enum Start { Idle, WithJournal };

    /// The options are those of `phone start`.
    explicit TestPhone(Start start = Idle, const std::vector<std::string>& options = {});
    TestPhone(const TestPhone&) = delete;
    ~TestPhone();

    void Tap(int x, int y);
    void Drag(int x1, int y1, int x2, int y2, int milliseconds = 200);
    void Key(const std::string& name);
    void Type(const std::string& text);

    /// Waits until the command is on offer and chooses it; false when it never is.
    [[nodiscard]] bool Choose(int id);

    /// Tries once. Both dispatch the calling thread's messages meanwhile.
    [[nodiscard]] bool TryChoose(int id);

    std::string Front();
    [[nodiscard]] bool WaitForFront(const std::string& windowClass);

    /// With $VESTIGA_SCREENSHOTS set, a shot that has a name is also kept in that folder.
    Screenshot Shoot(const std::string& name = {});

    /// The debug output of the programs that the phone has started.
    std::string Log() const;

    /// Waits for the text to appear in the log after the place where the previous wait ended.
    [[nodiscard]] bool WaitForLog(const std::string& text);

    void Stop();
    Command& Process() { return *m_process; }

private:
    std::unique_ptr<Command> m_process;
    std::size_t m_logRead = 0;
};

/// Dispatches the calling thread's messages until the condition holds; false when it never does.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
