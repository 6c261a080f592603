/*
 * Puts pictures of one plain colour on the phone and its card, then uses the file picker by pen
 * and keys. The colour that fills a cell tells which picture is shown there. Open starts the
 * picker on the program's thread and returns once it is in front, and its future gives the chosen
 * path, or "none" if the picker was left without a choice.
 */
#include "platform/base/Text.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/tests/ShellFixture.h"
#include "platform/windows/Display.h"
#include "tests/support/Tools.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
constexpr RECT kFirstCell = RECT::At(10, 36, 60, 60), kSecondCell = kFirstCell.Moved(79, 0);

fs::path Card() {
    fs::create_directories(ScratchPath("card/DCIM"));
    return ScratchPath("card");
}

std::string Png(const std::string& color) {
    return Convert({"-size", "120x90", "xc:" + color, "png:-"});
}

class Picker : public ShellTest {
protected:
    // Card() makes the folder while the base's arguments are evaluated, so it exists before the
    // phone starts.
    Picker() : ShellTest({"--card", Card()}) {}

    static void PutOnCard(const std::string& name, const std::string& bytes, std::chrono::hours age) {
        WriteHostFile(Card() / "DCIM" / name, bytes);
        // The picker sorts by time of change, so the age decides the place and not the order of
        // writing.
        fs::last_write_time(Card() / "DCIM" / name, fs::file_time_type::clock::now() - age);
    }

    std::future<std::string> Open() {
        auto path = Start([this] {
            OPENFILENAMEEX options{m_window};
            return GetOpenFileNameEx(options) ? ToUtf8(options.lpstrFile) : "none";
        });
        WaitForDialog();
        return path;
    }

    bool Shows(const RECT& cell, COLORREF color) {
        // Polls until the picture covers the cell to the last pixel.
        return WaitUntil([&] { return m_phone.Shoot().Count(cell, color) == cell.Width() * cell.Height(); });
    }
};

TEST_F(Picker, ShowsThePicturesOfPhoneAndCardNewestFirst) {
    // Written just now, so it is newer than the files on the card and comes first.
    WritePhoneFile(u"\\My Documents\\My Pictures\\Red.png", Png("red"));
    PutOnCard("Notes.txt", "no picture", 1h);
    PutOnCard("Blue.PNG", Png("blue"), 2h);
    PutOnCard("Damaged.jpg", "no picture", 3h);

    auto path = Open();
    EXPECT_TRUE(Shows(kFirstCell, kRed));
    EXPECT_TRUE(Shows(kSecondCell, kBlue));
    Shoot("picker");
    // This is below the pictures, so it must choose nothing. The next tap hits the middle of the
    // second cell.
    m_phone.Tap(120, 200);
    m_phone.Tap(120, 66);
    EXPECT_EQ(path.get(), "\\Storage Card\\DCIM\\Blue.PNG");
    EXPECT_EQ(GetForegroundWindow(), m_window);

    path = Open();
    // Nothing has been selected by hand, so OK takes the first picture.
    EXPECT_TRUE(m_phone.Choose(IDOK));
    EXPECT_EQ(path.get(), "\\My Documents\\My Pictures\\Red.png");
}

TEST_F(Picker, WithoutPicturesCanOnlyBeLeft) {
    auto path = Open();
    Keys({"down", "enter"});
    m_phone.Tap(40, 66);
    Shoot("picker-empty");
    EXPECT_FALSE(m_phone.TryChoose(IDOK));
    m_phone.Key("softright");
    EXPECT_EQ(path.get(), "none");
}

TEST_F(Picker, ScrollsThroughAThousandPictures) {
    const std::string red = Png("red"), blue = Png("blue");
    // Each file is an hour older than the one before, so the order on screen is that of the
    // numbers. The six red ones fill the first two rows of three.
    for (int index = 0; index < 1000; ++index)
        PutOnCard(std::to_string(index) + ".png", index < 6 ? red : blue, index * 1h);

    auto path = Open();
    ASSERT_TRUE(Shows(kFirstCell, kRed));
    // Four rows down and one to the right is 4 * 3 + 1 = 13.
    Keys({"down", "down", "down", "down", "right"});
    Shoot("picker-full");
    m_phone.Key("enter");
    EXPECT_EQ(path.get(), "\\Storage Card\\DCIM\\13.png");

    path = Open();
    ASSERT_TRUE(Shows(kFirstCell, kRed));
    m_phone.Drag(120, 260, 120, 40);
    EXPECT_TRUE(WaitUntil([&] {
        // Both counts use one shot, so they speak of the same moment in the scrolling.
        const Screenshot shot = m_phone.Shoot();
        return shot.Count(kWorkArea, kRed) == 0 && shot.Count(kWorkArea, kBlue) > 0;
    }));
    m_phone.Key("back");
    EXPECT_EQ(path.get(), "none");
}

}  // namespace
