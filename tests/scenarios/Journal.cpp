/*
 * Drives the journal from outside: it sends taps, keys and commands to the phone and then waits
 * for evidence that they worked, such as a log line, a pixel in a screenshot or the size of a
 * file. Waits run through Require, which turns a timeout into a test failure plus an exception, so
 * later steps can rely on earlier ones. Log waits move forward through the log, so steps must be
 * called in the order in which the program logs them.
 */
#include "tests/scenarios/Journal.h"

#include <regex>
#include <stdexcept>

#include "platform/graphics/Theme.h"

namespace {

constexpr int kCategoryRowHeight = 53;
constexpr int kCameraCapture = 4021;
constexpr int kCameraCancel = 15501;

void Require(bool happened, const std::string& what) {
    if (happened)
        return;
    ADD_FAILURE() << "Waited in vain for " << what;
    throw std::runtime_error("The scenario cannot go on.");
}

/// One of the journal's texts, as far as the arguments fill it.
std::string Wording(TextId id, const std::vector<std::string>& arguments) {
    // The file holds one text per line behind its number. The newline in the pattern ties the
    // number to the start of a line, so that 12 does not match within 112.
    const std::string texts = ReadPhoneFile(u"\\Windows\\VelmoVestiga.0409.strings");
    std::smatch found;
    Require(std::regex_search(texts, found, std::regex("\n" + std::to_string(id) + " (.*)")), "a text");
    std::string text = std::regex_replace(found.str(1), std::regex(R"(\\n)"), "\n");
    std::size_t place = 0;
    for (const std::string& argument : arguments) {
        // Replaces the '%' and the letter after it, then steps past the inserted text, so that a
        // '%' inside an argument is not taken for the next place.
        place = text.find('%', place);
        text.replace(place, 2, argument);
        place += argument.size();
    }
    // Without an argument for the next '%', the text is cut there: "Delete %s?" becomes "Delete ",
    // and the rest goes unchecked. With no '%' left, find gives npos and the whole text stays.
    return text.substr(0, text.find('%', place));
}

bool IsAbout(COLORREF a, COLORREF b) {
    constexpr int kTolerance = 24;
    return std::ranges::all_of(std::array{GetRValue, GetGValue, GetBValue},
                               [&](auto channel) { return std::abs(channel(a) - channel(b)) <= kTolerance; });
}

}  // namespace

void Journal::StartAgain(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), SystemProgram("VelmoVestiga"));
    Command second(arguments);
    Require(WaitUntil([&] { return !second.IsRunning(); }), "the second start to end");
    EXPECT_THAT(second.Errors(), testing::HasSubstr("Already exists."));
    EXPECT_EQ(second.Wait().exitCode, 0);
}

int Journal::ProcessId() {
    // Looks among the children of the started process, which leaves out journals of other phones.
    // Without a match the output is empty and std::stoi throws.
    return std::stoi(RunCommand({"pgrep", "--parent", std::to_string(Process().Id()), "VelmoVestiga"}).output);
}

void Journal::AwaitLog(const std::string& text) {
    Require(WaitForLog(text), "the log to say: " + text);
}

void Journal::AwaitColor(POINT point, COLORREF color) {
    Require(WaitUntil([&] { return IsAbout(Shoot().At(point.x, point.y), color); }),
            "a colour at " + std::to_string(point.x) + "," + std::to_string(point.y));
}

void Journal::AwaitSecondOfSound() {
    // AMR has 50 frames a second, and at 32 bytes a frame that makes 1600 bytes.
    constexpr std::size_t kBytesPerSecond = 1600;
    Require(WaitUntil([] { return ReadPhoneFile(u"\\Temp\\record.amr").size() > kBytesPerSecond; }), "a recording");
}

void Journal::Do(int command) {
    Require(Choose(command), "the command " + std::to_string(command));
}

void Journal::AwaitMessage(TextId text, const std::vector<std::string>& arguments) {
    AwaitLog("Message: " + Wording(text, arguments));
    Require(WaitForFront("Dialog"), "a dialog");
}

void Journal::Answer(TextId text, int button, const std::vector<std::string>& arguments) {
    AwaitMessage(text, arguments);
    Do(button);
}

void Journal::OpenCategory(VG_CATEGORY category) {
    AwaitScreen("CategoryView");
    // The category's value is its row: category 3 is tapped at 3 * 53 + 26 = 185 pixels below the
    // bar.
    Tap(kScreenWidth / 2, kBarHeight + category * kCategoryRowHeight + kCategoryRowHeight / 2);
    AwaitScreen("ListView");
}

void Journal::AwaitSelectedRow(int row) {
    // A single pixel near the right edge, level with the middle of the row, where the thumbnail
    // does not cover the tint.
    const RECT margin = RECT::At(kScreenWidth - 4, Thumbnail(row).y, 1, 1);
    Require(WaitUntil([&] { return Shoot().Count(margin, theme::kTint) == 1; }),
            "row " + std::to_string(row) + " to be selected");
}

void Journal::AwaitCamera() {
    AwaitLog("SHCameraCapture() - Begin");
    AwaitLog("Prepare to enter camera view");
}

void Journal::TakePhoto() {
    AwaitCamera();
    Do(kCameraCapture);
    // Demands the result code of success, whereas CancelPhoto accepts whichever code follows
    // "End".
    AwaitLog("SHCameraCapture() - End - rs: 00000000");
}

void Journal::CancelPhoto() {
    AwaitCamera();
    Do(kCameraCancel);
    AwaitLog("SHCameraCapture() - End");
}

HeardSound Hear(const std::string& note, Silence silence) {
    WriteHostFile(ScratchPath("note.amr"), note);
    return HearAmrFile(ScratchPath("note.amr"), silence);
}

std::string CameraScene(COLORREF color) {
    const auto file = ScratchPath("scene.jpg");
    WriteHostFile(file, PlainPhoto(color, 640, 480));
    return file;
}
