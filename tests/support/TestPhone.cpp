/*
 * Starts a headless phone as a child process and controls it by running the phone program once for
 * each action. A command that fails is recorded as a test failure but does not end the test.
 * Screenshots come back through a PNG file and log text through debug.log, which is read afresh
 * each time. Waiting is done by polling, and where the calling thread may own the window, its
 * messages are dispatched meanwhile.
 */
#include "tests/support/TestPhone.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/base/Host.h"
#include "platform/windows/Display.h"
#include "platform/windows/Messages.h"
#include "tests/support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> PhoneCommand(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), SystemProgram("phone"));
    return arguments;
}

std::string Drive(const std::vector<std::string>& arguments) {
    const CommandResult result = RunCommand(PhoneCommand(arguments));
    EXPECT_EQ(result.exitCode, 0) << "phone " << arguments.front() << ": " << result.errors;
    return result.output;
}

/// While this lives, an empty file stands where the phone looks for the journal.
class HiddenJournal {
public:
    // The empty file is made under another name and then renamed into place. A journal that is
    // already at that path is moved to the scratch folder first.
    HiddenJournal() {
        WritePhoneFile(u"\\Windows\\placeholder", "");
        m_path = host::PathForWriting(u"\\Windows\\VelmoVestiga.exe").value();
        if (fs::exists(m_path))
            fs::rename(m_path, m_setAside);
        fs::rename(HostPath(u"\\Windows\\placeholder"), m_path);
    }

    // The placeholder has to go before the journal can return. When nothing was set aside, the
    // path is left empty.
    ~HiddenJournal() {
        fs::remove(m_path);
        if (fs::exists(m_setAside))
            fs::rename(m_setAside, m_path);
    }

private:
    fs::path m_path;
    const fs::path m_setAside = ScratchPath("journal-set-aside");
};

Screenshot ReadPng(const fs::path& file) {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    Screenshot shot{std::vector<COLORREF>(kScreenWidth * kScreenHeight)};
    // For an unreadable file cairo returns an error surface of width 0, which ends up here too.
    // The shot returned still has its full size, so At and Count work on it.
    if (cairo_image_surface_get_width(image.get()) != kScreenWidth ||
        cairo_image_surface_get_height(image.get()) != kScreenHeight) {
        ADD_FAILURE() << file << " is no picture of the screen";
        return shot;
    }
    // Cairo's 32-bit rows have no padding at 4 bytes a pixel, so one copy takes the whole picture.
    std::memcpy(shot.pixels.data(), cairo_image_surface_get_data(image.get()), shot.pixels.size() * sizeof(COLORREF));
    // Cairo keeps red in the higher byte and COLORREF in the lowest: 0xFF102030 becomes
    // 0x00302010.
    for (COLORREF& pixel : shot.pixels)
        pixel = RGB(BYTE(pixel >> 16), BYTE(pixel >> 8), BYTE(pixel));
    return shot;
}

/// A program that a test or the phone has killed on purpose has not crashed.
bool ShowsCrash(const std::string& log) {
    std::vector<std::string> signs = {"Sanitizer", ": runtime error: "};
    for (const int signal : {SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV, SIGTRAP})
        signs.push_back("was ended by signal " + std::to_string(signal) + "\n");
    return std::ranges::any_of(signs, [&](const std::string& sign) { return log.find(sign) != log.npos; });
}

}  // namespace

// Only the combined index is checked, so x has to be below kScreenWidth; a larger one lands in a
// later row.
COLORREF Screenshot::At(int x, int y) const {
    return pixels.at(y * kScreenWidth + x);
}

// Right and bottom are exclusive. Both colours are reduced to 16 bits, so a difference in the lost
// low bits does not count.
int Screenshot::Count(const RECT& area, COLORREF color) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += ToRgb565(At(x, y)) == ToRgb565(color);
    }
    return count;
}

TestPhone::TestPhone(Start start, const std::vector<std::string>& options) {
    // Lives to the end of the constructor. By then the phone has made its attempt, and the real
    // journal is back for later starts.
    std::optional<HiddenJournal> hidden;
    if (start == Idle)
        hidden.emplace();
    std::vector<std::string> arguments = PhoneCommand({"start", "--headless"});
    arguments.insert(arguments.end(), options.begin(), options.end());
    m_process = std::make_unique<Command>(arguments);

    // The phone answers only after it has tried to start the journal.
    WaitUntil([&] { return !m_process->IsRunning() || RunCommand(PhoneCommand({"front"})).exitCode == 0; });
    EXPECT_TRUE(m_process->IsRunning()) << m_process->Errors();
}

TestPhone::~TestPhone() {
    // The phone ends first, so that the log also holds what it wrote while stopping.
    Stop();
    const std::string log = Log();
    EXPECT_FALSE(ShowsCrash(log)) << "A program on the phone has crashed.";
    if (testing::Test::HasFailure())
        std::cerr << "---- debug.log\n" << log << "----\n";
}

void TestPhone::Tap(int x, int y) {
    Drive({"tap", std::to_string(x), std::to_string(y)});
}

void TestPhone::Drag(int x1, int y1, int x2, int y2, int milliseconds) {
    std::vector<std::string> arguments = {"drag"};
    for (const int number : {x1, y1, x2, y2, milliseconds})
        arguments.push_back(std::to_string(number));
    Drive(arguments);
}

void TestPhone::Key(const std::string& name) {
    Drive({"key", name});
}

void TestPhone::Type(const std::string& text) {
    Drive({"type", text});
}

bool TestPhone::Choose(int id) {
    return WaitUntil([&] { return TryChoose(id); });
}

bool TestPhone::TryChoose(int id) {
    // The window that is asked may be this thread's.
    Command command(PhoneCommand({"command", std::to_string(id)}));
    // A plain wait could deadlock: the command waits for an answer that this thread has to give by
    // dispatching.
    return PumpUntil([&] { return !command.IsRunning(); }) && command.Wait().exitCode == 0;
}

std::string TestPhone::Front() {
    const std::string line = Drive({"front"});
    return line.substr(0, line.find('\n'));
}

bool TestPhone::WaitForFront(const std::string& windowClass) {
    return WaitUntil([&] { return Front() == windowClass; });
}

Screenshot TestPhone::Shoot(const std::string& name) {
    const fs::path file = ScratchPath("screenshot.png");
    Drive({"screenshot", file});
    // The scratch file is overwritten by the next shot, so a named one is copied now.
    if (const char* folder = std::getenv("VESTIGA_SCREENSHOTS"); folder && !name.empty())
        WriteHostFile(fs::path(folder) / (name + ".png"), ReadHostFile(file));
    return ReadPng(file);
}

std::string TestPhone::Log() const {
    return ReadHostFile(host::Root() / "debug.log");
}

bool TestPhone::WaitForLog(const std::string& text) {
    return WaitUntil([&] {
        const std::size_t found = Log().find(text, m_logRead);
        // Moves on only after a match, so the same line cannot satisfy two waits, and a failed
        // wait loses nothing.
        if (found != std::string::npos)
            m_logRead = found + text.size();
        return found != std::string::npos;
    });
}

// The destructor calls this again after a test has done so; the stop command is then left out. An
// end by SIGKILL is accepted, as a test may kill the phone itself.
void TestPhone::Stop() {
    if (m_process->IsRunning())
        Drive({"stop"});
    const int exitCode = m_process->Wait().exitCode;
    EXPECT_TRUE(exitCode == 0 || exitCode == -SIGKILL) << "The phone ended with " << exitCode;
}

bool PumpUntil(const std::function<bool()>& condition) {
    return WaitUntil([&] {
        // The condition is tested before each message, so messages left when it holds stay in the
        // queue. An empty queue or WM_QUIT hands control back to WaitUntil, which tries again.
        for (MSG message; !condition();) {
            if (!PeekMessageW(message) || message.message == WM_QUIT)
                return condition();
            TranslateMessage(message);
            DispatchMessageW(message);
        }
        return true;
    });
}
