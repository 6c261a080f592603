// Changing a record, and losing nothing by it.

#include <cstdio>
#include <filesystem>

#include "app/TempFiles.h"
#include "app/WindowMessages.h"
#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "platform/graphics/Theme.h"
#include "platform/windows/Windows.h"
#include "tests/scenarios/RecordScreens.h"
#include "tests/support/TestGpsd.h"
#include "tests/support/TestMicrophone.h"
#include "tests/support/Tools.h"

namespace {

namespace fs = std::filesystem;
using enum RecordScreens::Box;
using testing::ElementsAre;

// Drives the editor through its buttons, keys and menu commands, then compares the store with what
// was there before. Most tests store a record, start RecordScreens, change or merely visit the
// form, save, and read the record back. What the journal is to find, such as a microphone, a GPS
// source or a blocked file, is generally set up before it starts. The log and the colours on the
// screen tell when a step is done, since the journal works on its own time.
constexpr COLORREF kRed = RGB(200, 30, 30), kBlue = RGB(30, 60, 200);
// In hertz; what is heard again may be off by 10.
constexpr int kTone = 440;
// Begins like an AMR file but holds text, so it can be compared byte by byte and cannot pass for a
// recorded tone.
constexpr char kStoredNote[] = "#!AMR\nthe stored note";
constexpr WCHAR kPicture[] = u"\\My Documents\\My Pictures\\picture.jpg";

/// Finer than the hundredth of a second that the form carries.
constexpr double kExact = 1e-7;

// Takes positive parts, and callers put the sign in front: 48, 30 and 0 make 48.5.
double Angle(double degrees, double minutes, double seconds) {
    return degrees + minutes / 60 + seconds / 3600;
}

std::string Repeated(const std::string& text, int times) {
    std::string result;
    // A count of zero gives an empty text.
    while (times-- > 0)
        result += text;
    return result;
}

// Answers the record as it reads back from the store, so later comparisons start from stored
// values. It takes the first record, which is the new one in an empty store.
TestRecord Store(const TestRecord& record) {
    StoreRecords({record});
    return StoredRecords().at(0);
}

/// Puts a picture that was taken at 48.5 S, 11.25 E on a card, and answers the options that mount it.
std::vector<std::string> CardWithPicture(const std::string& name) {
    const fs::path file = ScratchPath("card") / name;
    // The name may contain folders, as in Trips/Lake view.2009.jpg, and these have to exist before
    // the file is written.
    fs::create_directories(file.parent_path());
    WriteHostFile(file, PlainPhoto(kBlue, 640, 480));
    // The tags hold the amount and the hemisphere apart, so S with 48.5 has to come out as -48.5.
    WriteTags(file, {"-GPSLatitude=48.5", "-GPSLatitudeRef=S", "-GPSLongitude=11.25", "-GPSLongitudeRef=E"});
    return {"--card", ScratchPath("card")};
}

TEST(Editor, SavesEveryFieldAndHasThemAfterARestart) {
    // Cell position, voice and rating are set here and never touched in the form, so the final
    // comparison shows that saving keeps them.
    TestRecord expected =
        Store({.name = "Old", .cellLatitude = 3, .cellLongitude = 4, .voice = kStoredNote, .rating = 2});
    expected.name = "東京タワー 🗼";
    expected.phone = "+81 (3) 3433-5111";
    expected.address = "Улица Льва Толстого, 16";
    // 25 times 20 characters make 500, which still fits into the note.
    expected.note = Repeated("مرحبا, a long note. ", 25);
    expected.category = VG_CATEGORY_LEISURE;
    {
        RecordScreens journal;
        journal.OpenEditor();
        // Turns the longitude to the other hemisphere before any digits are typed, hence the minus
        // sign in the check below.
        journal.TapAt(journal.kEastWest);
        journal.EnterBox(kName);
        journal.Erase(3);
        // Runs through the boxes in order, from the name to the seconds of the longitude. The
        // letters of "tel" must not get into the phone number, and 75 seconds must end as 59.
        journal.TypeInTurn({expected.name, "tel" + expected.phone, expected.address, expected.note, "35", "39", "31",
                            "139", "4", "75"});
        journal.ChooseCategory(expected.category);
        journal.Shoot("editor-filled");
        journal.Save();
    }
    // A fresh start loads the record and saves it untouched, so a loss in reading or writing the
    // form would show as well.
    RecordScreens restarted;
    restarted.OpenEditor();
    restarted.Save();

    const TestRecord saved = StoredRecords().at(0);
    EXPECT_NEAR(saved.latitude, Angle(35, 39, 31), kExact);
    EXPECT_NEAR(saved.longitude, -Angle(139, 4, 59), kExact);
    // The coordinates were checked with a tolerance, so they are copied over to let the rest be
    // compared exactly.
    expected.latitude = saved.latitude;
    expected.longitude = saved.longitude;
    EXPECT_EQ(saved, expected);
}

// Nearly every value here is one that the form could not have produced: an odd category, letters
// as a phone number, line breaks, an 800-character note and a latitude finer than the form shows.
// Saving must write back the stored values and not the form's version of them.
TEST(Editor, KeepsWhatTheUserOnlyPassesThrough) {
    const TestRecord record = Store({.name = Repeated("Name ", 12),
                                     .category = VG_CATEGORY(9),
                                     .phone = "ask for Maria, or for her brother",
                                     .address = "Two\r\nlines",
                                     .note = Repeated("A line.\n", 100),
                                     .latitude = 48.123456789,
                                     .longitude = -180,
                                     .photo = PlainPhoto(kRed),
                                     .voice = kStoredNote});
    RecordScreens journal;
    journal.OpenEditor();
    // Gives the box the focus without typing, which must not count as a change.
    journal.EnterBox(kLongitudeSeconds);
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0), record);
}

TEST(Editor, NeverEmptiesANameNorCutsACharacterInTwo) {
    Store({.name = "Old"});
    RecordScreens journal;
    journal.OpenEditor();
    journal.EnterBox(kName);
    journal.Erase(3);
    // The name is empty when its box is left. Coming back has to find "Old" in it, and the typing
    // below goes on from there.
    journal.Key("enter");
    journal.Key("up");
    journal.TypeInTurn({Repeated("🍜", 30), "", "", Repeated("🍵", 300)});
    journal.Save();
    // Each bowl takes two UTF-16 units, so 3 + 22 * 2 = 47 are kept, and no half of a 23rd is left
    // at the end.
    EXPECT_EQ(StoredRecords().at(0).name, "Old" + Repeated("🍜", 22));
    // Of the 300 cups 255 remain, which is 510 units.
    EXPECT_EQ(StoredRecords().at(0).note, Repeated("🍵", 255));
}

TEST(Editor, MovesOnlyTheCoordinateThatWasChanged) {
    const TestRecord record = Store({.name = "A", .latitude = Angle(10, 20, 30.456), .longitude = Angle(7, 8, 9.876)});
    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kNorthSouth);
    journal.Save();
    // A changed latitude is rebuilt from the form, which carries 30.45 of the stored 30.456
    // seconds.
    EXPECT_NEAR(StoredRecords().at(0).latitude, -Angle(10, 20, 30.45), kExact) << "the hundredths come along";

    journal.OpenEditor();
    journal.EnterBox(kLongitudeDegrees);
    // The path leads from the longitude's degrees to the latitude's minutes, crossing boxes that
    // must stay unchanged.
    for (const char* key : {"down", "up", "right", "right"})
        journal.Key(key);
    // Of 125 the minutes keep 25, and together with the cleared hundredths that gives 10 degrees,
    // 25 minutes and 30 seconds.
    journal.Type("125");
    journal.Save();
    EXPECT_NEAR(StoredRecords().at(0).latitude, -Angle(10, 25, 30), kExact) << "typing clears them";
    // Compared exactly: the longitude had the focus but no input, so even its 9.876 seconds
    // survive both saves.
    EXPECT_EQ(StoredRecords().at(0).longitude, record.longitude);
}

TEST(Editor, TakesItsPositionFromGps) {
    Store({.name = "A", .latitude = 1, .longitude = 2});
    // Has to be running first, as its address is among the options that the journal starts with.
    TestGpsd gpsd;
    RecordScreens journal({"--gpsd", gpsd.Address()});
    journal.OpenEditor();
    const POINT hemisphere{journal.kNorthSouth.x - 10, journal.kNorthSouth.y};
    journal.TapAt(journal.kGps);
    // The button loses its accent while the search is on. Waiting for that before a fix is given
    // shows that the search came first.
    journal.AwaitColor(hemisphere, theme::kPaper);
    journal.Shoot("editor-searching");
    gpsd.SetFix(-33.8568, 151.2153);
    journal.AwaitColor(hemisphere, theme::kAccent);
    journal.Save();
    // The tolerance is some eleven metres of latitude, wider than the rounding to hundredths of a
    // second.
    EXPECT_NEAR(StoredRecords().at(0).latitude, -33.8568, 1e-4);
    EXPECT_NEAR(StoredRecords().at(0).longitude, 151.2153, 1e-4);
}

TEST(Editor, KeepsItsPositionWhenGpsFindsNoneOnAPhoneWithoutMaps) {
    const TestRecord record = Store({.name = "A", .latitude = 1, .longitude = 2});
    RemoveFromImage(u"\\Program Files\\GoogleMaps\\GoogleMaps.exe");
    // Shortens the search so that the test reaches its timeout soon. No fix is ever set on this
    // source.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", u"editview_gps_timeout", DWORD{100});
    const TestGpsd gpsd;
    RecordScreens journal({"--gpsd", gpsd.Address()});
    journal.OpenEditor();
    journal.TapAt(journal.kPickOnMap);  // the GPS button has taken its place
    journal.AwaitLog("GPS Timeout.");
    // The accent returns when the search is given up, which means that the old position is in
    // force again.
    journal.AwaitColor({journal.kNorthSouth.x - 10, journal.kNorthSouth.y}, theme::kAccent);
    journal.Shoot("editor-plain");
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0), record);
}

TEST(Editor, TakesAPointFromTheMapAndNoOtherAnswer) {
    // There is no measured position, only that of the cell, and the map has to open there.
    Store({.name = "A", .cellLatitude = 5.5, .cellLongitude = -6.25});
    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kPickOnMap);
    journal.AwaitDialog();
    journal.Do(IDOK);
    // Accepting the map without moving it gives back the point that it was opened with.
    journal.AwaitLog("OnPickOnGMapsNotify(5.500000,-6.250000)");
    journal.AwaitJournal();
    journal.PickOnMap("-33.5", "151.25");

    journal.TapAt(journal.kPickOnMap);
    journal.AwaitDialog();
    journal.Do(IDCANCEL);
    // Cancelling is reported as a number far outside the range of degrees, and the point picked
    // before has to stay.
    journal.AwaitLog("OnPickOnGMapsNotify(2147.48");
    journal.AwaitJournal();
    journal.Save();
    // Exact comparison works because both values are whole minutes, 33 degrees 30 and 151 degrees
    // 15, with exact binary fractions.
    EXPECT_EQ(StoredRecords().at(0).latitude, -33.5);
    EXPECT_EQ(StoredRecords().at(0).longitude, 151.25);
}

TEST(Editor, IgnoresAMapAnswerThatIsNotOnEarth) {
    const TestRecord record = Store({.name = "A", .latitude = 1, .longitude = 2});
    const auto script = ScratchPath("maps");
    // Stands in for the map program: it finds the value name among its arguments and writes its
    // answer there in the registry. A latitude of 91 lies just beyond the pole.
    WriteHostFile(script, "#!/bin/sh\nname=$(echo \"$@\" | grep -o 'Velmo_GMap_[-0-9]*')\nexec '" +
                              SystemProgram("phone").string() +
                              "' reg set 'HKLM\\Software\\Google\\GoogleMaps' \"$name\" 91.0,10.0\n");
    // The script has to be executable before it takes the place of the map program.
    fs::permissions(script, fs::perms::owner_all);
    InstallOnPhone(script, u"\\Program Files\\GoogleMaps\\GoogleMaps.exe");

    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kPickOnMap);
    journal.AwaitLog("OnPickOnGMapsNotify(91.0");
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0), record);
}

TEST(Editor, TakesAPickedPhotoAndKeepsItWhenTheNextIsNoPicture) {
    // A picture under this name is consumed by picking it, as the check after the first pick
    // shows.
    constexpr WCHAR kCameraLeftover[] = u"\\My Documents\\My Pictures\\_viravudi_temp_.jpg";
    Store({.name = "A", .photo = PlainPhoto(kRed)});
    WritePhoneFile(kCameraLeftover, PlainPhoto(kBlue, 640, 480));
    RecordScreens journal({}, {"-task:view_list", "-category:0"});
    journal.AwaitColor(Journal::Thumbnail(0), kRed);
    journal.TapRow(0);
    journal.OpenEditor();
    journal.AwaitColor(journal.kPhoto, kRed);
    journal.PickNewestPicture();
    journal.AwaitLog("New Photo");
    journal.AwaitColor(journal.kPhoto, kBlue);
    EXPECT_FALSE(GetFileAttributesW(kCameraLeftover));

    // Now the newest file in the folder, but not one that can be decoded. The blue photo from the
    // first pick has to stay in the form.
    WritePhoneFile(kPicture, "no picture");
    journal.PickNewestPicture();
    journal.AwaitLog("elog EditViewPhoto");
    journal.AwaitColor(journal.kPhoto, kBlue);
    journal.Save();
    journal.Do(IDM_DETAIL_BACK);
    journal.AwaitScreen("ListView");
    // The list must show the new picture too, and not the red thumbnail that it drew at the start.
    journal.AwaitColor(Journal::Thumbnail(0), kBlue);
}

TEST(Editor, RecordsPlaysPausesAndDeletesAVoiceNote) {
    Store({.name = "A"});
    PlugInMicrophone(kTone);
    RecordScreens journal;
    journal.OpenEditor();
    // Without a note the command is not on offer.
    EXPECT_FALSE(journal.TryChoose(IDM_EDIT_PLAY_PAUSE));
    journal.RecordNote();

    journal.TapAt(journal.kPlay);
    // The second tap pauses what the first one started, and the menu command then resumes it.
    journal.TapAt(journal.kPlay);
    journal.AwaitLog("Voice pause.");
    journal.Do(IDM_EDIT_PLAY_PAUSE);
    journal.AwaitLog("Voice resume.");
    // Arrives when playback reaches its end, so the form is saved with the sound at rest.
    journal.AwaitLog("EditView::OnViewMessage(1)");
    journal.Save();
    EXPECT_NEAR(Hear(StoredRecords().at(0).voice).hertz, kTone, 10);

    journal.TapAt(journal.kListen);
    journal.AwaitLog("DetailView::OnViewMessage(1)");
    // Listens to what came out of the speaker, while the check above looked at the stored file.
    EXPECT_NEAR(HearSpeaker().hertz, kTone, 10);

    journal.TapAt(journal.kEdit);
    journal.AwaitScreen("EditView");
    journal.TapAt(journal.kDeleteNote);
    journal.AwaitLog("Voice stop.");
    // Deleting changes the form alone, so leaving without saving would still keep the note.
    EXPECT_NE(StoredRecords().at(0).voice, "") << "not before the form is saved";
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0).voice, "");
}

TEST(Editor, StopsRecordingAfterAMinute) {
    Store({.name = "A"});
    PlugInMicrophone(kTone);
    SpeedUpSound();
    // With the clock ten times as fast, the minute of recording passes in about six seconds.
    host::SetClockSpeed(10);
    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kRecord);
    // There was no second tap, so the stop comes from the time limit.
    journal.AwaitLog("Record stop.");
    journal.Save();
    EXPECT_NEAR(Hear(StoredRecords().at(0).voice).hertz, kTone, 10);
}

TEST(Editor, SavesTheNoteThatIsBeingRecorded) {
    Store({.name = "A", .voice = kStoredNote});
    PlugInMicrophone(kTone);
    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kRecord);
    journal.AwaitSecondOfSound();
    // Saves while the recorder is still running, so saving itself has to finish the note and put
    // it in place of the stored one.
    journal.Save();
    EXPECT_NEAR(Hear(StoredRecords().at(0).voice).hertz, kTone, 10);
}

TEST(Editor, KeepsAnUnsavedNoteWhenTheNextRecordingCannotStart) {
    Store({.name = "A", .voice = kStoredNote});
    PlugInMicrophone(kTone);
    RecordScreens journal;
    journal.OpenEditor();
    journal.RecordNote();

    // A folder in the place of the draft file keeps the recorder from creating it.
    CreateDirectoryW(kDraftVoicePath);
    journal.TapAt(journal.kRecord);
    journal.AwaitLog("elog EditViewVoice");
    journal.Save();
    // The tone proves that the first recording was saved. The stored text would have no such
    // pitch.
    EXPECT_NEAR(Hear(StoredRecords().at(0).voice).hertz, kTone, 10);
}

TEST(Editor, KeepsTheStoredNoteWhenThereIsNoMicrophone) {
    const TestRecord record = Store({.name = "A", .voice = kStoredNote});
    RecordScreens journal;
    journal.OpenEditor();
    // No microphone was plugged in, so the recording ends without a sound, and the stored note
    // must not be replaced by an empty one.
    journal.TapAt(journal.kRecord);
    journal.AwaitLog("MainWnd::VoiceRecordStop");
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0), record);
}

TEST(Editor, KeepsTheFormsNoteWhenTheRecorderCannotMakeItsFile) {
    PlugInMicrophone(kTone);
    // A plain file named like the folder makes it impossible to create anything inside it.
    WritePhoneFile(u"\\Temp", "where the recorder makes its work file");
    for (const std::string note : {kStoredNote, ""}) {
        const UINT id = StoreRecords({{.name = "A", .voice = note}}).at(0);
        const TestRecord record = StoredRecords().at(0);
        {
            RecordScreens journal;
            journal.OpenEditor();
            journal.TapAt(journal.kRecord);
            journal.AwaitLog("MainWnd::VoiceRecordStop");
            // After the failure the button must match the form: playable with the old note, not
            // playable without one.
            EXPECT_EQ(journal.TryChoose(IDM_EDIT_PLAY_PAUSE), !note.empty()) << "Play only for the form's note";
            journal.Save();
        }
        EXPECT_EQ(StoredRecords().at(0), record);
        // The next round reads the first record again, so this one has to go.
        DeleteStoredRecord(id);
    }
}

TEST(Editor, TakesTheNoteOfAMicrophoneThatHandsItsSoundOverLate) {
    Store({.name = "A", .voice = kStoredNote});
    PlugInMicrophone(kTone);
    // Stopped some 3 s before the burst that holds the end of what was said.
    constexpr DWORD kBurst = 6000, kSaid = 9000;
    // Sound arrives in bursts of 6 s, so a stop at about 9 s falls between the first and the
    // second burst.
    StandInMicrophone microphone(kTone, kBurst);
    RecordScreens journal;
    journal.OpenEditor();
    // Taken before the tap, so that listening which begins at once is not missed.
    const DWORD before = GetTickCount();
    journal.TapAt(journal.kRecord);
    journal.AwaitLog("Record start.");
    ASSERT_TRUE(microphone.AwaitListening(before));
    microphone.AwaitSaid(kSaid);
    // Read before the stop and once more after it is logged. The true moment of stopping lies
    // between the two, which gives the note's length a lower and an upper bound.
    const DWORD saidAtLeast = microphone.Said();
    journal.TapAt(journal.kRecord);
    journal.AwaitLog("Record stop.");
    const DWORD saidAtMost = microphone.Said();
    journal.Save();

    const std::string note = StoredRecords().at(0).voice;
    // An AMR frame lasts 20 ms, so 50 make a second and 450 frames are 9 s.
    const double kept = double(AmrFrames(note)) / 50;
    EXPECT_GE(kept, saidAtLeast / 1000.0 - 0.1);
    EXPECT_LE(kept, saidAtMost / 1000.0 + 0.1);
    EXPECT_NEAR(Hear(note).hertz, kTone, 10);
    std::printf("In bursts of %u ms: %.2f to %.2f s said, %.2f s kept.\n", kBurst, saidAtLeast / 1000.0,
                saidAtMost / 1000.0, kept);
}

TEST(Editor, EndsPlaybackWhenThereIsNoSpeaker) {
    Store({.name = "A", .voice = kStoredNote});
    RecordScreens journal;
    journal.OpenEditor();
    journal.TapAt(journal.kPlay);
    // Playback has to report its end even if it never got a sound out, or the form would go on as
    // if it were playing.
    journal.AwaitLog("EditView::OnViewMessage(1)");
}

TEST(Editor, StaysOpenWithTheEditsWhenSavingFails) {
    const TestRecord record = Store({.name = "Old", .photo = PlainPhoto(kRed)});
    WritePhoneFile(kPicture, PlainPhoto(kBlue));
    RecordScreens journal;
    journal.OpenEditor();
    journal.PickNewestPicture();
    journal.AwaitLog("New Photo");
    journal.TapAt(journal.kNameBox);
    journal.Type(" and new");

    // Keeps a copy and then removes the draft photo, so saving fails for want of its file. The
    // copy is put back later for the second attempt.
    const std::string photo = ReadPhoneFile(kTempPhotoPath);
    DeleteFileW(kTempPhotoPath);
    journal.Do(IDM_EDIT_DONE);
    journal.Answer(IDS_SAVE_FAILED, IDOK);
    EXPECT_EQ(StoredRecords().at(0), record);

    WritePhoneFile(kTempPhotoPath, photo);
    journal.Save();
    // Nothing was typed again after the failure, so the new name shows that the form had kept it.
    EXPECT_THAT(StoredNames(), ElementsAre("Old and new"));
    // Compared inside EXPECT_TRUE, so a failure does not print the bytes of a whole picture.
    EXPECT_TRUE(StoredRecords().at(0).photo == photo);
    // The picture that was picked stays in its folder, as the journal works on a copy.
    EXPECT_TRUE(GetFileAttributesW(kPicture));
}

TEST(Editor, TurnsASecondStartAwayUntilItIsCancelled) {
    const TestRecord record = Store({.name = "Old"});
    RecordScreens journal;
    journal.OpenEditor();
    journal.EnterBox(kName);
    journal.Type(" and new");
    Journal::StartAgain();
    // The second start must not reach the open editor, where it could replace the form.
    EXPECT_FALSE(journal.HasLogged("OnCopyData"));

    // Taps the corner of the title bar, 15 pixels from the right edge, which leaves the editor
    // without saving.
    journal.Tap(kScreenWidth - 15, kBarHeight / 2);
    ASSERT_TRUE(journal.WaitForFront("Idle"));
    Journal::StartAgain();
    // With the editor gone, a further start is let in again.
    journal.AwaitScreen("CategoryView");
    EXPECT_EQ(StoredRecords().at(0), record);
}

TEST(RecordFromPhoto, IsNamedAfterThePictureAndLiesWhereThatWasTaken) {
    RecordScreens journal(CardWithPicture("Trips/Lake view.2009.jpg"),
                          {"-task:create_record", "-photo:\"\\Storage Card\\Trips\\Lake view.2009.jpg\""});
    journal.AwaitColor(journal.kPhoto, kBlue);
    journal.Save();
    journal.AwaitExit();

    // Just the last extension is removed, so the dot inside the name stays.
    ASSERT_THAT(StoredNames(), ElementsAre("Lake view.2009"));
    const TestRecord record = StoredRecords().at(0);
    EXPECT_NEAR(record.latitude, -48.5, kExact);
    EXPECT_NEAR(record.longitude, 11.25, kExact);
    EXPECT_NE(record.photo, "");
    // The picture on the card is copied into the record and not moved.
    EXPECT_TRUE(fs::exists(ScratchPath("card") / "Trips/Lake view.2009.jpg"));
}

TEST(RecordFromPhoto, AsksAboutAMissingPositionUnlessOneIsBeingTyped) {
    WritePhoneFile(u"\\plain.jpg", PlainPhoto(kBlue));
    RecordScreens journal({}, {"-task:create_record", "-photo:\\plain.jpg"});
    journal.Do(IDM_EDIT_DONE);
    journal.Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDNO);
    // Answering No leads back to the form, with nothing saved.
    journal.AwaitScreen("EditView");

    journal.EnterBox(kLatitudeDegrees);
    // A position has been typed now, so saving goes through without the question. 95 is beyond the
    // pole and is held at 89.
    journal.Type("95");
    journal.Save();
    EXPECT_EQ(StoredRecords().at(0).latitude, 89);
}

TEST(RecordFromPhoto, IsMadeOnceWhenTwoStartsOvertakeEachOther) {
    WritePhoneFile(u"\\plain.jpg", PlainPhoto(kBlue));
    RecordScreens journal({}, {});
    journal.AwaitScreen("CategoryView");
    Journal::StartAgain({"-task:create_record", "-photo:\\plain.jpg"});
    journal.AwaitScreen("EditView");

    // What is left to do of a start that was let in before the editor opened.
    PostMessageW(FindWindowW(u"VelmoVestiga", nullptr), WM_APPLY_CMDLINE, 0, 0);
    // The command line has been handled a second time by now, while the editor is open, and the
    // single name below shows that it made no second record.
    journal.AwaitLog("OnCmdLine");
    journal.Do(IDM_EDIT_DONE);
    journal.Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDYES);
    journal.AwaitExit();
    EXPECT_THAT(StoredNames(), ElementsAre("plain"));
}

TEST(RecordFromPhoto, IsRefusedByAFullJournal) {
    // Fills the journal up to its limit, the number that the message has to name.
    StoreRecords(NumberedRecords(500));
    WritePhoneFile(u"\\plain.jpg", PlainPhoto(kBlue));
    RecordScreens journal({}, {"-task:create_record", "-photo:\\plain.jpg"});
    journal.Answer(IDS_RECORD_LIMIT, IDOK, {"500"});
    journal.AwaitExit();
    // The last name is still that of the 500th record, so nothing was added behind it.
    EXPECT_EQ(StoredNames().back(), "Place 500");
}

}  // namespace
