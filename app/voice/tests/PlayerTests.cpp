/*
 * Plays AMR notes through VelmoMediaPlayer and checks the states it tells and the times it gives.
 * The fixture's listener gathers the states under a mutex, and the test polls that list until the
 * state it expects comes last, then takes all of it. Comparing the whole list checks the order as
 * well as the outcome. Each note has to lie on the phone before Play is called with its path.
 */
#include <algorithm>
#include <mutex>
#include <random>
#include <utility>

#include <gtest/gtest.h>

#include "app/voice/VelmoMediaPlayer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestMicrophone.h"
#include "tests/support/Tools.h"

namespace {

using enum PlayState;
using States = std::vector<PlayState>;

constexpr std::u16string_view kNote = u"\\note.amr";

void MakeNote(const std::string& seconds, const std::string& hertz) {
    const auto file = ScratchPath("note.amr");
    RunTool(
        {"sox", "-r", "8000", "-n", "-t", "amr-nb", "-C", "7", file, "synth", seconds, "sine", hertz, "vol", "0.5"});
    InstallOnPhone(file, kNote);
}

class Player : public testing::Test {
protected:
    Player() {
        player.Create();
        player.SetListener([this](PlayState state) {
            const std::scoped_lock lock(m_mutex);
            m_told.push_back(state);
        });
    }

    /// All that was told since the last call, once `last` has been.
    States WaitFor(PlayState last) {
        // `last` must be a state that nothing follows at once. MediaEnded would be a poor choice,
        // since Stopped may hide it before the next poll.
        WaitUntil([&] {
            const std::scoped_lock lock(m_mutex);
            return !m_told.empty() && m_told.back() == last;
        });
        const std::scoped_lock lock(m_mutex);
        // Leaves the list empty, so that a state from an earlier note cannot satisfy the next wait
        // of the same test.
        return std::exchange(m_told, {});
    }

    double Position() {
        double seconds = -1;
        player.GetPosition(seconds);
        return seconds;
    }

    double Duration() {
        double seconds = -1;
        return SUCCEEDED(player.GetDuration(seconds)) ? seconds : -1;
    }

private:
    std::mutex m_mutex;
    States m_told;

protected:
    // Declared after the mutex and the list, so it is destroyed before them and its listener does
    // not outlive what it uses.
    VelmoMediaPlayer player;
};

TEST_F(Player, PlaysANoteToItsEnd) {
    PlugInMicrophone(440);
    MakeNote("0.6", "700");
    EXPECT_EQ(player.Play(kNote), S_OK);
    // Asked while the note plays, since a stopped player gives no duration.
    EXPECT_DOUBLE_EQ(Duration(), HearAmrFile(HostPath(kNote)).seconds);
    EXPECT_EQ(WaitFor(Stopped), (States{Playing, MediaEnded, Stopped}));
    EXPECT_NEAR(HearSpeaker().hertz, 700, 5);
    EXPECT_EQ(player.Resume(), E_FAIL);
}

TEST_F(Player, GoesOnFromWhereItWasPaused) {
    PlugInMicrophone(440);
    MakeNote("100", "700");
    player.Play(kNote);
    ASSERT_TRUE(WaitUntil([&] { return Position() > 0.3; }));
    EXPECT_EQ(player.Resume(), E_FAIL);
    EXPECT_EQ(player.Pause(), S_OK);
    EXPECT_EQ(player.Pause(), E_FAIL);

    const double paused = Position();
    const auto heard = file_size(SpeakerFile());
    // The speaker's file must grow by more than 4,096 bytes first. Without that proof that time
    // went on, an unchanged position would say nothing.
    ASSERT_TRUE(WaitUntil([&] { return file_size(SpeakerFile()) > heard + 4096; }));
    EXPECT_EQ(Position(), paused);

    EXPECT_EQ(player.Resume(), S_OK);
    EXPECT_GE(Position(), paused);
    EXPECT_TRUE(WaitUntil([&] { return Position() > paused; }));

    player.Stop();
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Duration(), -1);
}

TEST_F(Player, TellsOfWhatItCannotPlay) {
    EXPECT_EQ(player.Play(u""), E_INVALIDARG);
    MakeNote("0.2", "700");
    player.Play(kNote);
    // No microphone was plugged in yet, and without it there is no speaker either, so even a good
    // note ends in Undefined.
    EXPECT_EQ(WaitFor(Undefined), States{Undefined}) << "no speaker";

    PlugInMicrophone(440);
    WritePhoneFile(u"\\text.amr", "#!AM");
    for (const auto path : {u"\\missing.amr", u"\\text.amr"}) {
        // Play itself succeeds for a missing or malformed file; the failure comes only through the
        // listener.
        EXPECT_EQ(player.Play(path), S_OK);
        EXPECT_EQ(WaitFor(Undefined), States{Undefined});
    }
}

TEST_F(Player, GetsThroughEmptyAndDamagedNotes) {
    PlugInMicrophone(440);
    std::string noise(400, '\0');
    // The fixed seed gives the same 400 bytes in each run, so a failure can be repeated.
    std::ranges::generate(noise, std::mt19937(1));
    for (const std::string& frames : {std::string(), std::string("\x3C cut off"), noise}) {
        WritePhoneFile(kNote, "#!AMR\n" + frames);
        player.Play(kNote);
        EXPECT_EQ(WaitFor(Stopped), (States{Playing, MediaEnded, Stopped}));
    }
}

}  // namespace
