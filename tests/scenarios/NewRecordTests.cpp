// Making a record: the photo, the position, the name and the voice note.

#include <csignal>
#include <cstdio>

#include "app/TempFiles.h"
#include "app/WindowMessages.h"
#include "platform/base/Clock.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "platform/graphics/Theme.h"
#include "platform/windows/Windows.h"
#include "tests/scenarios/Journal.h"
#include "tests/support/TestGpsd.h"
#include "tests/support/TestMicrophone.h"
#include "tests/support/Tools.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr COLORREF kScene = RGB(220, 120, 30);
constexpr double kLatitude = 48.1374, kLongitude = 11.5755;
constexpr int kTone = 440;

// Points are in screen coordinates, so they include the bar's height above the view.
constexpr POINT kPhoto{120, kBarHeight + 60};
constexpr POINT kPlayButton{214, kBarHeight + 141};
constexpr int kButtonRow = kBarHeight + 242;
constexpr POINT kRetakeButton{28, kButtonRow}, kMapButton{120, kButtonRow}, kRecordButton{166, kButtonRow};
constexpr POINT kEditButton{212, kButtonRow}, kKeepSearchingAnswer{120, kBarHeight + 165};
constexpr POINT kPickOnMapAnswer{120, kBarHeight + 125}, kNoPositionAnswer{120, kBarHeight + 205};

/// Where the buttons show their colour, beside their icons.
constexpr POINT kPlayButtonRim{kPlayButton.x - 10, kPlayButton.y}, kRecordButtonRim{kRecordButton.x - 12, kButtonRow};

/// A phone whose camera sees a plain scene.
class Photographer : public Journal {
public:
    explicit Photographer(std::vector<std::string> options = {}) : Journal(WithCamera(std::move(options))) {}

    void StartRecordIn(VG_CATEGORY category) {
        OpenCategory(category);
        Do(IDM_LIST_NEW);
    }

    // The position question covers this part of the photo with white, so this wait succeeds only
    // while no question is open.
    void AwaitPostcard() {
        AwaitScreen("PostcardView");
        AwaitColor(kPhoto, kScene);
    }

    // The colon and the line's end enclose the name, so that a longer name does not match.
    void AwaitName(const std::string& name) { AwaitLog(": " + name + "\n"); }

    /// The question follows the name.
    void GoOnWithoutPosition(const std::string& name) {
        AwaitName(name);
        TapAt(kNoPositionAnswer);
        AwaitLog("PostcardView::OnGPSTimeout()");
    }

    void StartRecording() {
        TapAt(kRecordButton);
        AwaitLog("Record start.");
    }

    /// Of a second or more.
    void RecordNote() {
        // One button both starts and stops a recording. Stopping before there is sound would leave
        // too little to measure a tone from.
        StartRecording();
        AwaitSecondOfSound();
        Shoot("postcard-recording");
        TapAt(kRecordButton);
        AwaitLog("Record stop.");
    }

    // Returns once the question is answered, not once the record is stored, because saving can
    // still end in another message. Callers wait for the list, the exit or that message before
    // they read the store.
    void SaveWithoutPosition() {
        Do(IDM_POSTCARD_DONE);
        Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDYES);
    }

private:
    // The defaults go in front for two reasons: they must precede a "--", after which options
    // belong to the journal, and a test's own --gpsd must come later than this one to replace it.
    static std::vector<std::string> WithCamera(std::vector<std::string> options) {
        // A gpsd of the host's must not answer.
        options.insert(options.begin(), {"--camera", CameraScene(kScene), "--gpsd", "127.0.0.1:1"});
        return options;
    }
};

// Callers set this before they start the journal.
void Configure(std::u16string_view setting, DWORD value) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", setting, value);
}

/// So that a name is found before the wait for it runs out, however busy the machine is.
void WaitPatientlyForNames() {
    Configure(u"cll_timeout", 3'600'000);
}

TEST(NewRecord, GetsPhotoFixNameAndVoiceNoteAndIsThereAfterARestart) {
    StoreRecords({{.name = "Older", .category = VG_CATEGORY_DINING}});
    TestGpsd gpsd;
    // With a fix from the start, the record needs no position question, and Done below saves at
    // once.
    gpsd.SetFix(kLatitude, kLongitude);
    PlugInMicrophone(kTone);
    WaitPatientlyForNames();
    {
        Photographer journal({"--gpsd", gpsd.Address()});
        journal.OpenCategory(VG_CATEGORY_DINING);
        journal.Do(IDM_LIST_NEW);
        journal.TakePhoto();
        journal.AwaitPostcard();
        // The name has to be there before Done, since the stored record is expected to carry it.
        journal.AwaitName("Munich 001");
        journal.RecordNote();
        journal.TapAt(kPlayButton);
        journal.AwaitLog("MainWnd::MediaEventListener(8)");
        EXPECT_NEAR(HearSpeaker().hertz, kTone, 10);
        journal.Shoot("postcard");

        journal.Do(IDM_POSTCARD_DONE);
        journal.AwaitScreen("ListView");
        journal.AwaitColor(Journal::Thumbnail(0), kScene);
        journal.AwaitSelectedRow(0);
    }
    // The first phone is gone by the end of its block, so what this one shows has been read back
    // from the store.
    Journal restarted;
    restarted.OpenCategory(VG_CATEGORY_DINING);
    restarted.AwaitColor(Journal::Thumbnail(0), kScene);

    ASSERT_THAT(StoredNames(), ElementsAre("Older", "Munich 001"));
    const TestRecord record = StoredRecords().back();
    EXPECT_EQ(record.address, "Munich");
    // A ten-thousandth of a degree of latitude is about 11 metres.
    EXPECT_NEAR(record.latitude, kLatitude, 1e-4);
    EXPECT_NEAR(record.longitude, kLongitude, 1e-4);
    EXPECT_NEAR(Hear(record.voice).hertz, kTone, 10);

    WriteHostFile(ScratchPath("photo.jpg"), record.photo);
    // The camera's picture is 640 by 480, so the stored photo has been made square.
    EXPECT_EQ(ReadTags(ScratchPath("photo.jpg"), {"-ImageSize"}), "400 400\n");
}

TEST(NewRecord, IsNamedAfterTheNetworkPositionAndSelectedWhereverItSorts) {
    StoreRecords({{.name = "Aachen"}, {.name = "Zurich"}});
    WaitPatientlyForNames();
    Photographer journal({"--position", "48.1374,11.5755", "--", "-task:view_list", "-sort_method:0"});
    // The list is sorted by name: Aachen, Munich 001, Zurich puts the first new record in row 1,
    // and Munich 002 then follows it in row 2. The selection must go with the record instead of
    // staying on a fixed row.
    for (const auto& [name, row] : {std::pair{"Munich 001", 1}, {"Munich 002", 2}}) {
        journal.Do(IDM_LIST_NEW);
        journal.TakePhoto();
        journal.GoOnWithoutPosition(name);
        journal.SaveWithoutPosition();
        journal.AwaitScreen("ListView");
        journal.AwaitSelectedRow(row);
    }
    const TestRecord record = StoredRecords().back();
    // There was no GPS fix, so the GPS fields stay zero and the network's position has fields of
    // its own.
    EXPECT_EQ(record.latitude, 0);
    EXPECT_NEAR(record.cellLatitude, kLatitude, 1e-4);
    EXPECT_NEAR(record.cellLongitude, kLongitude, 1e-4);

    const std::string log = journal.Log();
    // If the first and the last match are the same, there was no second lookup, although two
    // records were made.
    EXPECT_EQ(log.find("T GetCityNameByLongLat"), log.rfind("T GetCityNameByLongLat")) << "one place, one lookup";
}

TEST(NewRecord, CanBeMadeWithoutGpsPositionOrSoundDevice) {
    Photographer journal;
    journal.StartRecordIn(VG_CATEGORY_OTHERS);
    journal.TakePhoto();
    journal.AwaitName("Vestiga 001");
    journal.Shoot("postcard-question");
    // Back dismisses the question without choosing one of its answers.
    journal.Key("back");

    journal.StartRecording();
    journal.Do(IDM_POSTCARD_DONE);
    // No returns to the postcard with the record intact, so that the same record can be saved
    // right after.
    journal.Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDNO);
    EXPECT_THAT(StoredNames(), IsEmpty());
    journal.SaveWithoutPosition();
    journal.AwaitScreen("ListView");
    ASSERT_THAT(StoredNames(), ElementsAre("Vestiga 001"));
    EXPECT_EQ(StoredRecords()[0].category, VG_CATEGORY_OTHERS);
}

TEST(NewRecord, AsksNoQuestionWithoutTheMapProgram) {
    RemoveFromImage(u"\\Program Files\\GoogleMaps\\GoogleMaps.exe");
    // The network's country code is the sole hint of a place here. It yields a name, but the
    // address stays empty.
    Photographer journal({"--mcc", "262", "--", "-task:create_record", "-category:3"});
    journal.TakePhoto();
    journal.AwaitName("Germany 001");
    // The photo in plain view after the name shows that no question has opened over it.
    journal.AwaitColor(kPhoto, kScene);
    journal.Shoot("postcard-plain");

    // A second start asks for the list while the record is being made. The record must still be
    // there to be saved.
    Journal::StartAgain({"-task:view_list"});
    journal.SaveWithoutPosition();
    journal.AwaitExit();
    ASSERT_THAT(StoredNames(), ElementsAre("Germany 001"));
    EXPECT_EQ(StoredRecords()[0].category, VG_CATEGORY_LEISURE);
    EXPECT_EQ(StoredRecords()[0].address, "");
}

TEST(NewRecord, TakesItsPositionFromTheMapAndIsAnnouncedToTheHomeScreen) {
    // Static, because a window procedure is a plain function pointer: the lambda cannot capture a
    // local variable.
    static std::optional<std::pair<WPARAM, LPARAM>> announced;
    Photographer journal;
    RegisterClassW({kMosaroWindowClass, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
                        if (message == WM_MOSARO_NEW_RECORD)
                            announced = {wParam, lParam};
                        return DefWindowProcW(window, message, wParam, lParam);
                    }});
    // Stands in for the home screen. It has to exist before the record is saved, or the
    // announcement finds no window.
    const HWND homeScreen = CreateWindowExW(0, kMosaroWindowClass, u"", 0, 0, 0, 1, 1, {});

    journal.StartRecordIn(VG_CATEGORY_SHOPPING);
    journal.TakePhoto();
    journal.AwaitName("Vestiga 001");
    journal.TapAt(kPickOnMapAnswer);
    ASSERT_TRUE(journal.WaitForFront("Dialog"));
    journal.Type("-33.5");
    // Moves from the latitude's field to the longitude's.
    journal.Key("down");
    journal.Type("151.25");
    journal.Do(IDOK);
    journal.AwaitLog("OnPickOnGMapsNotify(-33.5");
    ASSERT_TRUE(journal.WaitForFront(Journal::kWindowClass));

    journal.TapAt(kMapButton);
    ASSERT_TRUE(journal.WaitForFront("Dialog"));
    journal.Do(IDCANCEL);
    // Cancelling also notifies the postcard, with a latitude far beyond 90 degrees. It must not
    // replace the -33.5 chosen before, which the stored record is checked for.
    journal.AwaitLog("OnPickOnGMapsNotify(2147.48");

    journal.Do(IDM_POSTCARD_DONE);
    // The window belongs to this thread, so its messages arrive only while the thread pumps them.
    ASSERT_TRUE(PumpUntil([] { return announced.has_value(); }));
    EXPECT_EQ(announced->first, WPARAM{VG_CATEGORY_SHOPPING});
    EXPECT_NE(announced->second, 0);
    EXPECT_EQ(StoredRecords().at(0).latitude, -33.5);
    EXPECT_EQ(StoredRecords().at(0).longitude, 151.25);
    // The exchange with the map program must leave no values in its registry key.
    EXPECT_THAT(RegEnumValues(*RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Google\\GoogleMaps")), IsEmpty());
    DestroyWindow(homeScreen);
}

TEST(NewRecord, KeepsItsVoiceNoteWhileItCannotBeStored) {
    // Fills the store to its limit, so that the first attempt to save is refused.
    const auto ids = StoreRecords(NumberedRecords(500));
    PlugInMicrophone(kTone);
    Photographer journal({"--", "-task:create_record"});
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.RecordNote();
    journal.SaveWithoutPosition();
    journal.Answer(IDS_RECORD_LIMIT, IDOK, {"500"});
    EXPECT_EQ(StoredNames().back(), "Place 500");

    // Makes room for one record, so that the next attempt gets past the limit and fails at the
    // files instead.
    DeleteStoredRecord(ids.front());
    const auto photos = HostPath(u"\\Application Data\\Velmo\\VelmoVestiga\\thumbnails");
    // Works because the folder is empty, the numbered records having no photos;
    // std::filesystem::remove throws on a folder with content. A file of the same name then keeps
    // the journal from writing there.
    std::filesystem::remove(photos);
    WriteHostFile(photos, "no folder");
    journal.SaveWithoutPosition();
    journal.Answer(IDS_SAVE_FAILED, IDOK);

    std::filesystem::remove(photos);
    std::filesystem::create_directory(photos);
    journal.SaveWithoutPosition();
    journal.AwaitExit();
    EXPECT_EQ(StoredNames().back(), "Vestiga 001");
    EXPECT_NEAR(Hear(StoredRecords().back().voice).hertz, kTone, 10);
    // After two failed attempts and a successful one, the note is in the store and its temporary
    // file has been cleared.
    EXPECT_EQ(ReadPhoneFile(kTempVoicePath), "");
}

TEST(NewRecord, KeepsItsPhotoUntilARetakeSucceeds) {
    Photographer journal;
    journal.StartRecordIn(VG_CATEGORY_FAVORITE);
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    const std::string photo = ReadPhoneFile(kTempPhotoPath);

    journal.TapAt(kRetakeButton);
    journal.CancelPhoto();
    journal.AwaitColor(kPhoto, kScene);
    // Comparing inside EXPECT_TRUE keeps the bytes of two JPEG files out of the failure message.
    EXPECT_TRUE(ReadPhoneFile(kTempPhotoPath) == photo);
    Journal::StartAgain();

    constexpr COLORREF kOtherScene = RGB(30, 60, 200);
    // Called for its effect on the file that the running phone's camera already uses; the path it
    // returns is the same as before.
    CameraScene(kOtherScene);
    journal.TapAt(kRetakeButton);
    journal.TakePhoto();
    journal.AwaitColor(kPhoto, kOtherScene);
    journal.SaveWithoutPosition();
    journal.AwaitScreen("ListView");
    journal.AwaitColor(Journal::Thumbnail(0), kOtherScene);
    // The second start above came in the middle of a record, so its command line must not have
    // been carried out.
    EXPECT_FALSE(journal.HasLogged("OnCmdLine")) << "the record was still being created";
}

TEST(NewRecord, GoesOnSearchingInTheEditor) {
    TestGpsd gpsd;
    Photographer journal({"--gpsd", gpsd.Address(), "--", "-task:create_record"});
    journal.TakePhoto();
    journal.AwaitName("Vestiga 001");
    journal.TapAt(kKeepSearchingAnswer);
    journal.TapAt(kEditButton);
    journal.AwaitScreen("EditView");

    // The fix is held back until the editor is open, which proves that the search outlives the
    // change of screen. Done then stores the record without asking about its position.
    gpsd.SetFix(kLatitude, kLongitude);
    journal.AwaitLog("OnGPSFix");
    journal.Do(IDM_EDIT_DONE);
    journal.AwaitExit();
    EXPECT_NEAR(StoredRecords().at(0).latitude, kLatitude, 1e-4);
}

TEST(NewRecord, LeavesNothingBehindWhenItIsCalledOff) {
    Photographer journal;
    journal.StartRecordIn(VG_CATEGORY_FAVORITE);
    journal.CancelPhoto();
    // The lookup of the name began along with the camera and has to end although the photo was
    // cancelled.
    journal.AwaitLog("ThreadFunction_RequestCLLCityName end");

    journal.Do(IDM_LIST_NEW);
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.Do(IDM_POSTCARD_BACK);
    journal.AwaitScreen("ListView");

    // No record is in progress now, so the second start is obeyed and opens the camera. Cancelling
    // that ends the program.
    Journal::StartAgain({"-task:create_record"});
    journal.CancelPhoto();
    journal.AwaitExit();
    EXPECT_THAT(StoredNames(), IsEmpty());
}

TEST(NewRecord, KeepsItsCameraThroughASecondStart) {
    Photographer journal({"--", "-task:create_record"});
    // HasLogged searches the whole log without moving the place from which AwaitLog reads on.
    // AwaitLog would use up the camera's lines, and TakePhoto below would wait for them in vain.
    ASSERT_TRUE(WaitUntil([&] { return journal.HasLogged("Prepare to enter camera view"); }));
    Journal::StartAgain({"-task:create_record"});
    ASSERT_FALSE(journal.HasLogged("SHCameraCapture() - End"));
    journal.TakePhoto();
    journal.AwaitScreen("PostcardView");
    EXPECT_FALSE(journal.HasLogged("OnCmdLine"));
}

TEST(NewRecord, GoesToOthersWhenItIsBegunInTheListOfAll) {
    // Category 5 is the list of all records, which cannot itself be a record's category.
    Photographer journal({"--", "-task:view_list", "-category:5"});
    journal.Do(IDM_LIST_NEW);
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.SaveWithoutPosition();
    journal.AwaitScreen("ListView");
    EXPECT_EQ(StoredRecords().at(0).category, VG_CATEGORY_OTHERS);
}

TEST(NewRecord, DropsItsQuestionWhenALateFixArrives) {
    TestGpsd gpsd;
    Photographer journal({"--gpsd", gpsd.Address(), "--", "-task:create_record"});
    journal.TakePhoto();
    journal.AwaitName("Vestiga 001");
    // White where the photo should be: the question is open, and Done is refused as long as it is.
    journal.AwaitColor(kPhoto, RGB(255, 255, 255));
    EXPECT_FALSE(journal.TryChoose(IDM_POSTCARD_DONE));

    gpsd.SetFix(kLatitude, kLongitude);
    // Can be chosen again because the fix has closed the question. With a position known, saving
    // asks nothing.
    journal.Do(IDM_POSTCARD_DONE);
    journal.AwaitExit();
    ASSERT_THAT(StoredNames(), ElementsAre("Vestiga 001"));
    EXPECT_NEAR(StoredRecords()[0].latitude, kLatitude, 1e-4);
}

TEST(NewRecord, GivesUpOnGpsAfterItsTimeOut) {
    // Answers but has no fix to give, so the search can end only by its time-out.
    const TestGpsd gpsd;
    Configure(u"postcardview_gps_timeout", 300);
    Photographer journal({"--gpsd", gpsd.Address(), "--", "-task:create_record"});
    journal.TakePhoto();
    // The log is read forwards, so these three lines must come in this order.
    journal.AwaitLog("PostcardView::RefreshGPS");
    journal.AwaitLog("Stop GPS.");
    journal.AwaitLog("PostcardView::OnGPSTimeout()");
}

TEST(NewRecord, LeavesTheListUsableWhenThePhotoCannotBeMade) {
    // Too wide for the photo to be made, so the capture succeeds but no postcard follows.
    Configure(u"vg_image_width", 20'000);
    Photographer journal;
    journal.StartRecordIn(VG_CATEGORY_FAVORITE);
    journal.TakePhoto();
    // Marks the end of the failed attempt, before the next record is begun.
    journal.AwaitLog("MainWnd::StopCLL");
    journal.Do(IDM_LIST_NEW);
    journal.CancelPhoto();
    EXPECT_FALSE(journal.HasLogged("PostcardView is pushed"));
}

TEST(NewRecord, CanBeMadeAfterTheCameraWasKilled) {
    Photographer journal;
    journal.StartRecordIn(VG_CATEGORY_FAVORITE);
    journal.AwaitLog("Prepare to enter camera view");
    ASSERT_TRUE(SignalPhoneProgram("VestiCam", SIGKILL));
    // Awaited without a result code, as a killed camera does not report success.
    journal.AwaitLog("SHCameraCapture() - End");
    journal.Do(IDM_LIST_NEW);
    journal.TakePhoto();
    journal.AwaitPostcard();
}

TEST(NewRecord, GivesUpRecordingWithoutAMicrophoneAndStoresNoNote) {
    Photographer journal({"--", "-task:create_record"});
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.StartRecording();
    // Comes without a second tap on the button: the journal itself gives the recording up.
    journal.AwaitLog("MainWnd::VoiceRecordStop");
    journal.SaveWithoutPosition();
    journal.AwaitExit();
    ASSERT_THAT(StoredNames(), ElementsAre("Vestiga 001"));
    EXPECT_EQ(StoredRecords().back().voice, "");
}

TEST(NewRecord, IsStoredWithoutANoteWhenTheRecorderCannotMakeItsFile) {
    PlugInMicrophone(kTone);
    // A file in place of the folder, so that nothing can be created below it.
    WritePhoneFile(u"\\Temp", "where the recorder makes its work file");
    Photographer journal({"--", "-task:create_record"});
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.StartRecording();
    journal.AwaitLog("MainWnd::VoiceRecordStop");
    // Wait for the button to be back in its idle colour first, so that the screenshot shows the
    // screen after the recording has ended.
    journal.AwaitColor(kRecordButtonRim, theme::kAccent);
    EXPECT_EQ(journal.Shoot("postcard-no-note").At(kPlayButtonRim.x, kPlayButtonRim.y), theme::kPaper)
        << "no Play for a note that is not there";

    journal.SaveWithoutPosition();
    journal.AwaitExit();
    ASSERT_THAT(StoredNames(), ElementsAre("Vestiga 001"));
    EXPECT_EQ(StoredRecords().back().voice, "");
}

TEST(NewRecord, KeepsAndPlaysTheNoteOfAMicrophoneThatHandsItsSoundOverLate) {
    PlugInMicrophone(kTone);
    // Stopped some 3 s before the burst that holds the end of what was said.
    constexpr DWORD kBurst = 6000, kSaid = 9000;
    StandInMicrophone microphone(kTone, kBurst);
    Photographer journal({"--", "-task:create_record"});
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    // Taken before the tap, so that the microphone can tell this recording's listening from
    // anything earlier.
    const DWORD before = GetTickCount();
    journal.StartRecording();
    ASSERT_TRUE(microphone.AwaitListening(before));
    microphone.AwaitSaid(kSaid);
    // Read before the tap that stops, and again once the stop is logged. The moment of stopping
    // lies between the two, so they bound the length that the note may have.
    const DWORD saidAtLeast = microphone.Said();
    journal.TapAt(kRecordButton);
    journal.AwaitLog("Record stop.");
    const DWORD saidAtMost = microphone.Said();

    journal.AwaitColor(kRecordButtonRim, theme::kAccent);
    ASSERT_NE(journal.Shoot("postcard-late-note").At(kPlayButtonRim.x, kPlayButtonRim.y), theme::kPaper)
        << "Play for the note";
    journal.TapAt(kPlayButton);
    journal.AwaitLog("MainWnd::MediaEventListener(8)");
    const HeardSound played = HearRawSound(SpeakerFile(), 8000, Silence::Trimmed);

    journal.SaveWithoutPosition();
    journal.AwaitExit();
    ASSERT_THAT(StoredNames(), ElementsAre("Vestiga 001"));
    const std::string note = StoredRecords().back().voice;
    // AMR has 50 frames a second, so 450 frames make 9 seconds. The tolerance of 0.1 s below is
    // five frames.
    const double kept = double(AmrFrames(note)) / 50;
    EXPECT_GE(kept, saidAtLeast / 1000.0 - 0.1);
    EXPECT_LE(kept, saidAtMost / 1000.0 + 0.1);
    EXPECT_NEAR(Hear(note).hertz, kTone, 10);
    EXPECT_NEAR(played.seconds, kept, 0.1);
    std::printf("In bursts of %u ms: %.2f to %.2f s said, %.2f s kept, %.2f s played.\n", kBurst, saidAtLeast / 1000.0,
                saidAtMost / 1000.0, kept, played.seconds);
}

TEST(NewRecord, StopsRecordingAfterAMinute) {
    PlugInMicrophone(kTone);
    SpeedUpSound();
    // At ten times the speed, the minute passes in six seconds. The sound is sped up as well, to
    // keep pace with the clock.
    host::SetClockSpeed(10);
    Photographer journal({"--", "-task:create_record"});
    journal.TakePhoto();
    journal.GoOnWithoutPosition("Vestiga 001");
    journal.StartRecording();
    // Nothing taps the button again, so the stop is the journal's own.
    journal.AwaitLog("Record stop.");
    EXPECT_TRUE(WaitUntil([] { return !ReadPhoneFile(kTempVoicePath).empty(); }));
}

TEST(NewRecord, CanBeClosedWhileItSearchesAndRecords) {
    const TestGpsd gpsd;
    PlugInMicrophone(kTone);
    WaitPatientlyForNames();
    Photographer journal({"--gpsd", gpsd.Address(), "--", "-task:create_record"});
    journal.TakePhoto();
    // No question is open yet, so the search for a name and a position is still running when the
    // recording starts.
    journal.AwaitPostcard();
    journal.StartRecording();
    // Closes the journal with three things under way. The lookup thread and the GPS must have
    // ended before the program logs its own end.
    journal.Stop();
    journal.AwaitLog("ThreadFunction_RequestCLLCityName end");
    journal.AwaitLog("Stop GPS.");
    journal.AwaitExit();
}

}  // namespace
