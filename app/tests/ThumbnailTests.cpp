#include <gmock/gmock.h>

#include "app/list/PhotoThumbnailsManager.h"
#include "tests/support/TestRecords.h"

namespace {

using testing::ElementsAreArray;

class Thumbnails : public testing::Test {
protected:
    void Open(int slots) {
        ASSERT_TRUE(records.Init());
        ASSERT_EQ(records.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
        ASSERT_TRUE(thumbnails.Init(records, slots, {45, 44}));
    }

    std::vector<int> LoadAround(int center) {
        thumbnails.SetCenter(center);
        std::vector<int> order;
        while (const auto index = thumbnails.LoadNext())
            order.push_back(*index);
        EXPECT_EQ(thumbnails.GetRemaining(), 0);
        return order;
    }

    /// The strongest channel of the last pixel.
    char Hue(int index) {
        const auto bitmap = GetObject(thumbnails.GetThumbnail(index));
        if (!bitmap)
            return '-';
        const COLORREF color = FromRgb565(bitmap->Row<WORD>(43)[44]);
        return GetRValue(color) > 200 ? 'R' : GetBValue(color) > 200 ? 'B' : '?';
    }

    CVestigaMgr records;
    PhotoThumbnailsManager thumbnails;
};

TEST_F(Thumbnails, LoadOutwardFromTheCentreInAWindowThatStaysInsideTheList) {
    StoreRecords(NumberedRecords(15));
    const struct {
        int slots, center;
        std::vector<int> order;
    } cases[] = {
        {6, 0, {0, 1, 2, 3, 4, 5}},
        {6, 1, {1, 0, 2, 3, 4, 5}},
        {6, 7, {7, 6, 8, 5, 9, 4}},
        {6, 14, {14, 13, 12, 11, 10, 9}},
        {20, 12, {12, 11, 13, 10, 14, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {6, 15, {}},
    };
    for (const auto& [slots, center, order] : cases) {
        Open(slots);
        EXPECT_THAT(LoadAround(center), ElementsAreArray(order)) << slots << " slots around " << center;
    }

    Open(6);
    LoadAround(7);
    EXPECT_THAT(LoadAround(9), ElementsAreArray({10, 11})) << "only what is missing is decoded";
}

TEST_F(Thumbnails, NeverShowAnotherRecordsPhoto) {
    const auto ids = StoreRecords(
        {{.photo = PlainPhoto(RGB(255, 0, 0))}, {.photo = PlainPhoto(RGB(0, 0, 255))}, {.photo = "not a picture"}});
    Open(100);
    const auto hues = [&] { return std::string{Hue(0), Hue(1), Hue(2)}; };
    thumbnails.LoadRange(0, 9);
    EXPECT_EQ(hues(), "RB-");

    thumbnails.Invalidate(ids[1]);
    EXPECT_EQ(hues(), "R--");

    ASSERT_EQ(records.DeletItem(0), VG_OK);
    EXPECT_EQ(hues(), "---");
    thumbnails.LoadRange(0, 9);
    EXPECT_EQ(hues(), "B--");
}

}  // namespace
