// One record on the screen: listening to it, handing it on, and deleting it.

#include "app/WindowMessages.h"
#include "platform/base/Text.h"
#include "platform/graphics/Theme.h"
#include "platform/windows/Windows.h"
#include "tests/scenarios/RecordScreens.h"
#include "tests/support/HostRequests.h"

namespace {

using testing::_;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::StartsWith;

/// Beside the glyph of a button in the bar.
constexpr POINT FaceOf(POINT button) {
    // A button centred at x 60 is sampled at x 45, where its face colour is not hidden by the
    // glyph.
    return {button.x - 15, button.y};
}

// Follows one record through call, message, mail, map and help. Each request is compared argument
// by argument, so a name that a shell would split or run shows up as a difference.
TEST(Detail, HandsARecordWithAHostileNameToEachOfTheHostsPrograms) {
    // Starts like an option and holds quotes, a command substitution and the separators of a URI,
    // so a slip in any of these layers changes a request.
    const std::string name = "--attach \"$(touch x)\" `id` 'a'&b=c";
    const std::string photo = PlainPhoto(RGB(10, 120, 200)), voice = "#!AMR\nvoice";
    StoreRecords({{.name = name,
                   .phone = "+49 89 123",
                   .address = "-Street",
                   .latitude = -48.1375,
                   .longitude = 11.575,
                   .photo = photo,
                   .voice = voice}});
    RecordScreens journal;
    journal.AwaitScreen("DetailView");

    journal.TapAt(journal.kCall);
    // The blanks of the stored number are dropped, while the plus sign stays.
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", "tel:+4989123"));

    const std::string encodedName = PercentEncode(ToUtf16(name));
    journal.Do(IDM_DETAIL_SMS);
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", StartsWith("sms:?body=" + encodedName + "%0A")));

    const auto mail = StartsWith("mailto:?subject=" + encodedName + "&body=");
    // Compares the contents of the file that an argument names, so the test needs no knowledge of
    // the path chosen for the attachment.
    const auto fileWith = [](const std::string& contents) { return testing::ResultOf(ReadHostFile, contents); };
    journal.Do(IDM_DETAIL_MMS);
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-email", "--utf8", "--attach", fileWith(photo), mail));
    journal.Do(IDM_DETAIL_EMAIL);
    // The mail carries photo and voice, in this order, while the message above carried the photo
    // alone.
    EXPECT_THAT(NextHostRequest(),
                ElementsAre("xdg-email", "--utf8", "--attach", fileWith(photo), "--attach", fileWith(voice), mail));

    journal.TapAt(journal.kShowOnMap);
    // Showing the place gives eight decimals and navigating, below, gives six, so the two requests
    // can be told apart.
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", "geo:-48.13750000,11.57500000"));
    journal.TapAt(journal.kNavigate);
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", "geo:-48.137500,11.575000"));

    journal.AwaitJournal();
    journal.Key("help");
    EXPECT_THAT(NextHostRequest(), ElementsAre("xdg-open", AllOf(StartsWith("file://"), EndsWith("Viravudi.htm#use"))));
    journal.Do(IDM_DETAIL_EDIT);
    journal.AwaitScreen("EditView");
    journal.Key("help");
    EXPECT_THAT(NextHostRequest(), ElementsAre(_, EndsWith("Viravudi.htm#edit")));
}

TEST(Detail, OffersOnlyWhatTheRecordHasTheMeansFor) {
    // The second record has a longitude and no latitude given, and that has to be enough for both
    // map buttons.
    StoreRecords({{.name = "Bare"}, {.name = "Full", .phone = "1", .longitude = 1, .voice = "#!AMR\n"}});
    RecordScreens journal;
    const auto awaitButtons = [&](COLORREF face) {
        journal.AwaitScreen("DetailView");
        for (const POINT button : {journal.kCall, journal.kNavigate, journal.kShowOnMap, journal.kListen})
            journal.AwaitColor(FaceOf(button), face);
        // Editing is possible for either record, so this button is in the accent colour both
        // times.
        journal.AwaitColor(FaceOf(journal.kEdit), theme::kAccent);
    };
    awaitButtons(theme::kLine);
    // The running journal is sent to the other record by a second start.
    Journal::StartAgain({"-task:view_detail", "-category:5", "-sort_method:2", "-record_index:1"});
    awaitButtons(theme::kAccent);
}

TEST(Detail, ScrollsToTheEndOfALongNote) {
    StoreRecords({{.name = "Long", .note = std::string(511, 'W'), .latitude = 1}});
    RecordScreens journal;
    journal.AwaitScreen("DetailView");
    // The place where the last icon appears once the note has been scrolled to its end.
    constexpr RECT kLastIcon = RECT::At(13, kBarHeight + 190, 24, 28);
    // Waits until the page is drawn. On an unfinished screen the count of zero below would prove
    // nothing.
    journal.AwaitColor(FaceOf(journal.kEdit), theme::kAccent);
    EXPECT_EQ(journal.Shoot("detail-long").Count(kLastIcon, theme::kMuted), 0);

    constexpr int kStrokes = 5;
    // Each stroke pulls the page up by 210 pixels, 1050 in all.
    for (int stroke = 0; stroke < kStrokes; ++stroke)
        journal.Drag(120, 240, 120, 30);
    EXPECT_TRUE(WaitUntil([&] { return journal.Shoot("detail-long-end").Count(kLastIcon, theme::kMuted) > 0; }));
}

// Changing a record can move it in the list while its detail page is open. Deleting must then hit
// the record on display and not the one that now has its old place.
TEST(Detail, DeletesTheRecordThatItShowsAfterAnEditHasMovedIt) {
    StoreRecords({{.name = "A"}, {.name = "B"}, {.name = "C"}});
    RecordScreens journal({}, {"-task:view_list", "-category:0", "-sort_method:0"});
    const auto openFirst = [&] {
        journal.AwaitScreen("ListView");
        journal.TapRow(0);
        journal.OpenEditor();
    };
    const auto deleteShown = [&](int answer) {
        journal.Do(IDM_DETAIL_DELETE);
        journal.Answer(IDS_ASK_DELETE, answer);
    };

    openFirst();
    journal.EnterBox(journal.kName);
    journal.Erase(1);
    journal.Type("Z");
    journal.Save();
    // The answer No comes first, to show that nothing is deleted without consent and that the page
    // stays open.
    deleteShown(IDNO);
    journal.AwaitScreen("DetailView");
    EXPECT_THAT(StoredNames(), ElementsAre("Z", "B", "C"));
    deleteShown(IDYES);

    openFirst();
    // The list has come back by now, so the deletion is complete. B is first, and its category is
    // what changes this time.
    EXPECT_THAT(StoredNames(), ElementsAre("B", "C"));
    journal.EnterBox(journal.kLatitudeDegrees);
    journal.ChooseCategory(VG_CATEGORY_DINING);
    journal.Save();
    journal.AwaitLog("m_pTemporaryVestigaItem");
    deleteShown(IDYES);
    journal.AwaitScreen("ListView");
    EXPECT_THAT(StoredNames(), ElementsAre("C"));
}

TEST(Detail, TellsTheHomeScreenThatOpenedItAndEndsWithItsRecord) {
    // Static, because the window procedure has to be a lambda without captures to convert to a
    // function pointer.
    static bool told = false;
    StoreRecords({{.name = "Only"}});
    const std::vector<std::string> arguments{"-from:Mosaro", "-task:view_detail", "-category:0", "-record_index:0"};
    RecordScreens journal({}, arguments);
    RegisterClassW({kMosaroWindowClass, [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
                        // Once true it stays true, whatever messages follow.
                        told = told || message == WM_MOSARO_BACK_ANIMATION;
                        return DefWindowProcW(window, message, wParam, lParam);
                    }});
    // The test's own window plays the home screen, and it has to exist before Back is chosen, as
    // that is when it is told.
    const HWND homeScreen = CreateWindowExW(0, kMosaroWindowClass, u"", 0, 0, 0, 1, 1, {});
    journal.Do(IDM_DETAIL_BACK);
    // The window belongs to this thread, so its messages arrive only while the test pumps them.
    EXPECT_TRUE(PumpUntil([] { return told; }));
    journal.AwaitLog("DetailView::OnViewHide()");
    DestroyWindow(homeScreen);

    // The same journal is opened a second time, now without a home screen window. Deleting the
    // record that it was opened for has to end it.
    Journal::StartAgain(arguments);
    journal.AwaitLog("OnCmdLine");
    journal.AwaitScreen("DetailView");
    journal.Do(IDM_DETAIL_DELETE);
    journal.Answer(IDS_ASK_DELETE, IDYES);
    journal.AwaitExit();
    EXPECT_THAT(StoredNames(), IsEmpty());
}

}  // namespace
