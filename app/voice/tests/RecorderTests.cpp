/*
 * Records tones from a test microphone and checks the notes, the statuses and the clock, through
 * VelmoRecorder and through the AmrRecorder beneath it. Sound gathers in a work file under \Temp,
 * and the note appears under its own name when the recording ends. The tests therefore wait for
 * the work file to grow, stop, and then wait for the note or a status before they read anything.
 * Free space comes from a replaced statvfs, whose figure is shared by the whole program.
 */
#include <cstdio>

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "app/voice/AmrRecorder.h"
#include "app/voice/VelmoRecorder.h"
#include "platform/base/Host.h"
#include "platform/base/Text.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestMicrophone.h"

namespace {

// Counted in bytes, because the replaced call reports fragments of one byte. It is atomic so that
// the call may come from another thread than the test's.
std::atomic<fsblkcnt_t> freeBytes = 1 << 30;

}  // namespace

/// Takes the place of the host's call in this program, since a test has no right to mount a small volume.
extern "C" int statvfs(const char*, struct statvfs* volume) noexcept {
    *volume = {.f_frsize = 1, .f_bavail = freeBytes};
    return 0;
}

namespace {

using enum RecorderStatus;
using Statuses = std::vector<RecorderStatus>;

constexpr std::u16string_view kNote = u"\\note.amr";
constexpr std::u16string_view kWorkFile = u"\\Temp\\record.amr";
// 50 frames of 20 ms, at 32 bytes each, make 1,600 bytes.
constexpr std::size_t kBytesPerSecond = 50 * 32;

bool Exists(std::u16string_view path) {
    return GetFileAttributesW(path).has_value();
}

bool WaitForWorkFileOf(std::size_t bytes) {
    return WaitUntil([&] { return ReadPhoneFile(kWorkFile).size() >= bytes; });
}

/// The header, then 32 bytes for each frame of 20 ms.
std::size_t AmrFileSize(std::size_t frames) {
    return 6 + 32 * frames;
}

class RecorderEngine : public testing::Test {
protected:
    RecorderEngine() {
        recorder.SetStatusListener([this](RecorderStatus status) {
            const std::scoped_lock lock(m_mutex);
            m_told.push_back(status);
        });
    }

    // Counts the statuses since the fixture was made, as nothing empties the list. A second wait
    // in a test must therefore ask for a higher count.
    Statuses WaitForStatuses(std::size_t count) {
        WaitUntil([&] { return Told().size() >= count; });
        return Told();
    }

private:
    Statuses Told() {
        const std::scoped_lock lock(m_mutex);
        return m_told;
    }

    std::mutex m_mutex;
    Statuses m_told;

protected:
    // Last, so that it is destroyed while the mutex and the list that its listener uses still
    // exist.
    AmrRecorder recorder;
};

TEST(Recorder, RecordsTheToneThatTheMicrophoneHears) {
    PlugInMicrophone(440);
    VelmoRecorder recorder;
    EXPECT_EQ(recorder.Start(kNote), E_FAIL);
    ASSERT_EQ(recorder.Create(), S_OK);
    EXPECT_EQ(recorder.Stop(), E_FAIL);

    ASSERT_EQ(recorder.Start(kNote), S_OK);
    EXPECT_EQ(recorder.Start(u"\\second.amr"), E_FAIL);
    // The header and 50 whole frames, 1,606 bytes, so the note must later prove at least one
    // second long.
    ASSERT_TRUE(WaitForWorkFileOf(kBytesPerSecond + 6));
    EXPECT_FALSE(Exists(kNote));
    EXPECT_EQ(recorder.Stop(), S_OK);
    ASSERT_TRUE(WaitUntil([] { return Exists(kNote); }));

    const HeardSound sound = HearAmrFile(HostPath(kNote));
    EXPECT_NEAR(sound.hertz, 440, 5);
    EXPECT_GE(sound.seconds, 1);
    EXPECT_GT(sound.peak, 0.25);
    EXPECT_EQ(recorder.Start(kNote), E_FAIL) << "a note is never recorded over";
}

TEST_F(RecorderEngine, KeepsWhatWasSaidHoweverLateTheMicrophoneHandsItOver) {
    // Neither whole bursts nor whole frames. The sound that covers it comes at most 1.3 s after the stop.
    constexpr DWORD kSaid = 10'710;
    const DWORD bursts[] = {StandInMicrophone::kSteady, 500, 2000, 3000, 6000, 12'000};
    host::SetClockSpeed(5);
    for (std::size_t i = 0; i < std::size(bursts); ++i) {
        const DWORD burst = bursts[i];
        SCOPED_TRACE(testing::PrintToString(burst));
        StandInMicrophone microphone(440, burst);
        const std::u16string note = u"\\" + ToUtf16(std::to_string(burst)) + u".amr";
        // Taken before Start, so it cannot be later than the moment when the microphone begins to
        // listen.
        const DWORD before = GetTickCount();
        ASSERT_EQ(recorder.Start(note), S_OK);
        const std::optional<DWORD> since = microphone.AwaitListening(before);
        ASSERT_TRUE(since);

        microphone.AwaitSaid(kSaid / 2);
        const DWORD elapsed = recorder.ElapsedMilliseconds();
        EXPECT_NEAR(elapsed, microphone.Said(), 100) << "the clock counts the time listened";
        microphone.AwaitSaid(kSaid);
        const DWORD said = microphone.Said();
        recorder.Stop();
        // Each round adds Started and Ended to the same list: the first waits for 2 statuses, the
        // sixth for 12.
        EXPECT_EQ(WaitForStatuses(2 * i + 2).back(), Ended);

        const std::size_t frames = AmrFrames(ReadPhoneFile(note));
        // At most five frames of 20 ms may be missing or too many, whatever the size of the
        // bursts.
        EXPECT_NEAR(double(frames * 20), double(said), 100);
        EXPECT_EQ(ReadPhoneFile(note).size(), AmrFileSize(frames));
        const HeardSound sound = HearAmrFile(HostPath(note));
        EXPECT_DOUBLE_EQ(sound.seconds, double(frames) / 50);
        EXPECT_NEAR(sound.hertz, 440, 5);
        // Once ended, the clock gives exactly the length of the frames kept, no longer the time
        // listened.
        EXPECT_EQ(recorder.ElapsedMilliseconds(), frames * 20);
        std::printf("In bursts of %u ms: %.2f s said, %.2f s kept.\n", burst, said / 1000.0, sound.seconds);
    }
}

TEST(Recorder, CanBeStoppedRestartedAndDestroyedAtOnce) {
    PlugInMicrophone(440);
    const std::u16string_view notes[] = {u"\\1.amr", u"\\2.amr", u"\\3.amr"};
    {
        // The end of this block destroys the recorder while the third note is still being
        // recorded. All three notes must have been delivered after that.
        VelmoRecorder recorder;
        recorder.Create();
        for (const auto note : notes) {
            // In the first round there is nothing to stop; in the others this ends the previous
            // note, and Start must succeed without any wait between.
            recorder.Stop();
            EXPECT_EQ(recorder.Start(note), S_OK);
            EXPECT_TRUE(recorder.IsRecording());
        }
    }
    for (const auto note : notes)
        EXPECT_TRUE(ReadPhoneFile(note).starts_with("#!AMR\n"));
}

TEST_F(RecorderEngine, WithoutAMicrophoneLeavesAnEmptyNoteAndNotTheLastOne) {
    // A leftover under the work file's name. Were it not replaced, its text would be delivered as
    // the new note.
    WritePhoneFile(kWorkFile, "#!AMR\nan earlier recording");
    EXPECT_EQ(recorder.Start(kNote), S_OK);
    EXPECT_EQ(WaitForStatuses(1), Statuses{DeviceFailure});
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(ReadPhoneFile(kNote), "#!AMR\n");
}

TEST_F(RecorderEngine, DeliversNothingWhenTheWorkFileCannotBeMade) {
    PlugInMicrophone(440);
    // Puts a file below the work file's path, which makes that path a folder, so that no file can
    // be created there.
    WritePhoneFile(u"\\Temp\\record.amr\\in the way", "");
    recorder.Start(kNote);
    EXPECT_EQ(WaitForStatuses(1), Statuses{FileFailure});
    EXPECT_FALSE(Exists(kNote));
}

TEST_F(RecorderEngine, EndsByItselfAtTheByteLimit) {
    PlugInMicrophone(440);
    // 800 bytes are 25 frames, or 0.5 s. The header does not count toward the limit, or only 24
    // frames would fit.
    recorder.Start(kNote, kBytesPerSecond / 2);
    EXPECT_EQ(WaitForStatuses(2), (Statuses{Started, Ended}));
    EXPECT_DOUBLE_EQ(HearAmrFile(HostPath(kNote)).seconds, 0.5);
}

TEST_F(RecorderEngine, EndsBeforeTheVolumeIsFullAndDeliversWhatItHas) {
    PlugInMicrophone(440);
    // Leaves 801 bytes above 65,536, room for the 25 frames expected below. The figure stays the
    // same however much is written.
    const auto usual = freeBytes.exchange(65536 + kBytesPerSecond / 2 + 1);
    recorder.Start(kNote);
    EXPECT_EQ(WaitForStatuses(2), (Statuses{Started, WriteFailure}));
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_DOUBLE_EQ(HearAmrFile(HostPath(kNote)).seconds, 0.5);
    // Later tests in this process read the same variable. The checks above are EXPECT and not
    // ASSERT, so a failed one still gets here.
    freeBytes = usual;
}

TEST_F(RecorderEngine, PausesAndGoesOn) {
    PlugInMicrophone(440);
    recorder.Start(kNote);
    EXPECT_EQ(recorder.Resume(), E_FAIL);
    ASSERT_TRUE(WaitForWorkFileOf(100));
    recorder.Pause();
    // Paused must have been told before the clock is read, so that the value is that of the pause.
    WaitForStatuses(2);
    const DWORD elapsed = recorder.ElapsedMilliseconds();

    recorder.Resume();
    // More than three further frames must be added to the same work file, which shows that
    // resuming appends to it.
    ASSERT_TRUE(WaitForWorkFileOf(ReadPhoneFile(kWorkFile).size() + 100));
    recorder.Pause();
    WaitForStatuses(4);
    recorder.Stop();
    // A recording that is stopped while paused still ends with Ended.
    EXPECT_EQ(WaitForStatuses(5), (Statuses{Started, Paused, Resumed, Paused, Ended}));
    EXPECT_GT(recorder.ElapsedMilliseconds(), elapsed);
}

}  // namespace
