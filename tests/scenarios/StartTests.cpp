// Starting the journal: its command line, a second start, and what other programs send to its window.

#include "app/WindowMessages.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "platform/windows/Windows.h"
#include "tests/scenarios/Journal.h"
#include "tests/support/HostRequests.h"

namespace {

constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(30, 30, 220);

TEST(Start, ShowsTheCategoriesAndEndsWhenTheyAreLeft) {
    Journal journal;
    journal.AwaitScreen("CategoryView");
    EXPECT_EQ(journal.Front(), Journal::kWindowClass);
    // With no import or export running there is nothing to cancel, and nothing to ask.
    journal.Do(IDM_CANCEL);
    // The about dialog also serves as a marker: once it has come and gone, the cancel sent before
    // it has been handled, and the log can be searched for a message that should not be there.
    journal.Do(IDM_ABOUT);
    ASSERT_TRUE(journal.WaitForFront("Dialog"));
    journal.Do(IDOK);
    EXPECT_FALSE(journal.HasLogged("Message: "));
    journal.Do(IDM_CATEGORY_BACK);
    journal.AwaitExit();
}

TEST(Start, OpensTheListThatTheCommandLineNames) {
    // The photos' colours tell which record stands first: Alpha in the order that the command line
    // asks for, Beta when the second start names no order.
    StoreRecords({{.name = "Alpha", .category = VG_CATEGORY_DINING, .photo = PlainPhoto(kRed)},
                  {.name = "Beta", .category = VG_CATEGORY_DINING, .photo = PlainPhoto(kBlue)}});
    Journal journal({"--", "-task:view_list", "-category:2", "-sort_method:0"});
    journal.AwaitColor(Journal::Thumbnail(0), kRed);

    Journal::StartAgain({"-task:view_list", "-category:2"});
    journal.AwaitColor(Journal::Thumbnail(0), kBlue);

    // The list is the only screen, so there is nothing to go back to.
    journal.Do(IDM_LIST_BACK);
    journal.AwaitExit();
}

TEST(Start, EndsWhenItsTaskLeavesNoScreen) {
    // No record has been stored, so there is none at index 3 to show.
    Journal journal({"--", "-task:view_detail", "-record_index:3"});
    journal.AwaitExit();
    EXPECT_FALSE(journal.HasLogged("is pushed to view stack"));
}

TEST(SecondStart, HandsItsTaskToTheFirst) {
    // The flag says whether the start brings up the categories anew. With -task:test that depends
    // on where the start comes from.
    const struct {
        std::vector<std::string> arguments;
        bool showsCategories;
    } cases[] = {
        {{}, true},
        {{"-task:view_list_category"}, true},
        {{"-task:dump_records"}, true},
        {{"-from:StartMenu", "-task:test"}, true},
        {{"-from:VGButton", "-task:test"}, false},
    };
    Journal journal;
    journal.OpenCategory(VG_CATEGORY_LEISURE);
    for (const auto& [arguments, showsCategories] : cases) {
        Journal::StartAgain(arguments);
        // Awaited in every case, since a start that changes no screen leaves no other sign that
        // its task has arrived.
        journal.AwaitLog("OnCmdLine");
        if (showsCategories) {
            journal.AwaitLog("CategoryView is pushed");
            // Back to the list, so that each case starts from the same screen.
            journal.OpenCategory(VG_CATEGORY_LEISURE);
        }
    }
    // The last case left the list open, so one step back must lead to the categories.
    journal.Do(IDM_LIST_BACK);
    journal.AwaitScreen("CategoryView");
}

TEST(SecondStart, DismissesAQuestionWithoutAnsweringYes) {
    StoreRecords(NumberedRecords(1));
    Journal journal;
    journal.Do(IDM_DELETE_ALL);
    journal.AwaitMessage(IDS_ASK_DELETE_ALL);
    Journal::StartAgain({"-task:view_list"});
    journal.AwaitScreen("ListView");
    // The new task took the question away, and the record it asked about is still there.
    EXPECT_EQ(StoredRecords().size(), 1u);
}

TEST(MainWindow, SurvivesMalformedMessagesFromOtherPrograms) {
    Journal journal;
    journal.AwaitScreen("CategoryView");
    const HWND window = FindWindowW(u"VelmoVestiga", u"Viravudi");

    // Posted messages give no answer. That the journal outlives them shows in its answers to the
    // messages sent below.
    PostMessageW(window, WM_VIEW_MESSAGE, 0xBAD0, kViewMessageVoiceEnded);
    PostMessageW(window, WM_GMAP_PICKED, 0, 0);

    const std::u16string_view line = u"-task:view_list -category:3999";
    // The line has 30 characters. The count covers 27 of them and one byte more, 55 bytes in all,
    // so the text ends after "-category:3", with half a character left over and no terminator.
    // Reading past the count would find category 3999 instead of 3.
    const COPYDATASTRUCT unterminated{0, DWORD((line.size() - 3) * sizeof(WCHAR) + 1), line.data()};
    EXPECT_EQ(SendMessageW(window, WM_COPYDATA, WM_APPLY_CMDLINE, reinterpret_cast<LPARAM>(&unterminated)), 1);
    journal.AwaitLog("ListView::Setup(3,1)");

    // No bytes and a null pointer are taken as a command line without arguments, which shows the
    // categories.
    const COPYDATASTRUCT empty{};
    EXPECT_EQ(SendMessageW(window, WM_COPYDATA, WM_APPLY_CMDLINE, reinterpret_cast<LPARAM>(&empty)), 1);
    journal.AwaitScreen("CategoryView");
    EXPECT_EQ(SendMessageW(window, WM_QUERY_BUSY, 0, 0), 0);

    PostMessageW(window, WM_HELP, 0, 0);
    EXPECT_THAT(NextHostRequest(), testing::ElementsAre("xdg-open", testing::EndsWith("Viravudi.htm#Main_Contents")));
}

TEST(MainWindow, ClosesRatherThanRunShortOfMemory) {
    // The largest value of a signed 32-bit number, so that the journal finds too little memory
    // whatever machine runs the test. It is stored before the journal starts.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", u"require_activate_memory",
                     DWORD{INT32_MAX});
    host::SetClockSpeed(10);
    Journal journal;
    journal.AwaitLog("PostMessage WM_CLOSE");
    journal.AwaitExit();
}

}  // namespace
