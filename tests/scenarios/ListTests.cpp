// Browsing the records: order, thumbnails, scrolling and deleting.

#include "app/WindowMessages.h"
#include "platform/windows/Windows.h"
#include "tests/scenarios/Journal.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr COLORREF kRed = RGB(220, 30, 30), kGreen = RGB(30, 180, 30), kBlue = RGB(30, 30, 220);

// Newest first, the shops read Cheese, Antiques, Bakery (blue, green, red); by name they read
// Antiques, Bakery, Cheese (green, red, blue). The two orders differ in every row, so colours
// alone tell them apart. Lake must stay out of the shopping list.
void StoreThreeShops() {
    StoreRecords({{.name = "Bakery", .category = VG_CATEGORY_SHOPPING, .address = "Munich", .photo = PlainPhoto(kRed)},
                  {.name = "Antiques", .category = VG_CATEGORY_SHOPPING, .photo = PlainPhoto(kGreen)},
                  {.name = "Cheese", .category = VG_CATEGORY_SHOPPING, .address = "Paris", .photo = PlainPhoto(kBlue)},
                  {.name = "Lake", .category = VG_CATEGORY_LEISURE}});
}

void AwaitRows(Journal& journal, const std::vector<COLORREF>& colors) {
    for (int row = 0; const COLORREF color : colors)
        journal.AwaitColor(Journal::Thumbnail(row++), color);
}

TEST(List, ShowsOneCategoryInTheOrderThatWasLastChosen) {
    StoreThreeShops();
    Journal journal;
    journal.OpenCategory(VG_CATEGORY_SHOPPING);
    // The white fourth row shows that the list ends after the three shops.
    AwaitRows(journal, {kBlue, kGreen, kRed, RGB(255, 255, 255)});
    journal.Shoot("list");

    journal.Do(IDM_SORT_BY_NAME);
    AwaitRows(journal, {kGreen, kRed, kBlue});

    journal.Do(IDM_LIST_BACK);
    journal.OpenCategory(VG_CATEGORY_LEISURE);
    // The selection shows that the list is loaded, so the refusal below is not just a command that
    // came too early.
    journal.AwaitSelectedRow(0);
    EXPECT_FALSE(journal.TryChoose(IDM_SORT_NEWEST_FIRST)) << "one record has no order";

    journal.Do(IDM_LIST_BACK);
    journal.OpenCategory(VG_CATEGORY_SHOPPING);
    AwaitRows(journal, {kGreen, kRed, kBlue});
}

TEST(List, DeletesTheSelectedRecordOnlyAfterAYes) {
    StoreThreeShops();
    Journal journal;
    journal.OpenCategory(VG_CATEGORY_SHOPPING);
    journal.Key("down");
    journal.Key("down");
    // Bakery, the oldest, is in row 2 of the newest-first list.
    journal.AwaitSelectedRow(2);

    journal.Do(IDM_LIST_DELETE);
    journal.AwaitMessage(IDS_ASK_DELETE);
    journal.Key("enter");
    journal.Do(IDM_LIST_DELETE);
    journal.AwaitMessage(IDS_ASK_DELETE);
    // The second question can open only after the first has been answered, so this count is taken
    // when Enter has already had its effect.
    EXPECT_EQ(StoredNames().size(), 4u) << "the default answer is no";
    journal.Do(IDYES);
    // The last row is gone, so the selection moves up to the new last one.
    journal.AwaitSelectedRow(1);
    EXPECT_THAT(StoredNames(), ElementsAre("Antiques", "Cheese", "Lake"));

    for (int left = 2; left > 0; --left) {
        journal.Do(IDM_LIST_DELETE);
        journal.Answer(IDS_ASK_DELETE, IDYES);
    }
    AwaitRows(journal, {RGB(255, 255, 255)});
    journal.Shoot("list-empty");
    EXPECT_FALSE(journal.TryChoose(IDM_LIST_DELETE));
    EXPECT_THAT(StoredNames(), ElementsAre("Lake"));
}

TEST(List, DeletesNoOtherRecordWhenItIsReloadedUnderTheQuestion) {
    StoreThreeShops();
    Journal journal;
    journal.OpenCategory(VG_CATEGORY_SHOPPING);
    journal.Do(IDM_LIST_DELETE);
    journal.AwaitMessage(IDS_ASK_DELETE);

    const std::u16string_view line = u"-task:view_list -category:3";
    // The size counts bytes, not characters, and leaves out a terminating null. SendMessageW
    // returns after the window has handled the message, so the local data lives long enough.
    const COPYDATASTRUCT data{0, DWORD(line.size() * sizeof(WCHAR)), line.data()};
    SendMessageW(FindWindowW(u"VelmoVestiga", nullptr), WM_COPYDATA, WM_APPLY_CMDLINE, reinterpret_cast<LPARAM>(&data));
    journal.AwaitLog("ListView::Setup(3,1)");
    // The Yes now meets a list of category 3 instead of the shops the question was asked about.
    // Neither Lake nor a shop may go.
    journal.Do(IDYES);
    journal.Do(IDM_LIST_BACK);
    journal.AwaitExit();
    EXPECT_THAT(StoredNames(), ElementsAre("Bakery", "Antiques", "Cheese", "Lake"));
}

TEST(List, LoadsThumbnailsForRowsThatAreScrolledToFromAfar) {
    auto records = NumberedRecords(120, PlainPhoto(kRed, 64, 64));
    // The first record is the oldest and so has the last of the 120 rows. Its blue can appear only
    // if the list loads thumbnails far from where it started.
    records.front().photo = PlainPhoto(kBlue, 64, 64);
    StoreRecords(records);
    Journal journal({"--", "-task:view_list"});
    AwaitRows(journal, {kRed});

    journal.Drag(120, 270, 120, 60, 100);
    journal.AwaitLog("Finish animation");
    EXPECT_FALSE(journal.TryChoose(IDM_LIST_DELETE)) << "a drag leaves no row selected";

    // A key that is held down repeats faster than the phone's command can be run.
    for (std::size_t press = 0; press < records.size(); ++press)
        PostMessageW(GetForegroundWindow(), WM_KEYDOWN, VK_DOWN, 0);
    // The middle of the lowest row once the list is scrolled to its end.
    journal.AwaitColor({Journal::Thumbnail(0).x, kWorkArea.bottom - Journal::kRowHeight / 2}, kBlue);
}

TEST(Categories, DeleteAllRecordsOnlyAfterAYes) {
    StoreThreeShops();
    Journal journal;
    journal.Do(IDM_DELETE_ALL);
    journal.AwaitMessage(IDS_ASK_DELETE_ALL);
    journal.Key("enter");
    journal.Do(IDM_DELETE_ALL);
    journal.AwaitMessage(IDS_ASK_DELETE_ALL);
    EXPECT_EQ(StoredNames().size(), 4u) << "the default answer is no";

    journal.Do(IDYES);
    // Opening a list proves that the journal has finished with the Yes before the store is read.
    journal.OpenCategory(VG_CATEGORY_SHOPPING);
    EXPECT_THAT(StoredNames(), IsEmpty());
}

}  // namespace
