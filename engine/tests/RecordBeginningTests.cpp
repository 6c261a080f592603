// A backup's places are found by reading them one after another. Where a wrong length leads the reading into a photo
// or a voice note, what it reads there must never pass for places that run on to the count at the end, since those
// would tell where the places after the damage lie.

#include <cstring>
#include <set>

#include "engine/tests/StoreFixture.h"
#include "engine/transfer/RecordLayout.h"
#include "tests/support/RealMedia.h"

namespace {

using RealBackup = StoreTest;

TEST_F(RealBackup, HoldsNoPlacesThatRunOnToTheCountFromWithinItsPhotosAndVoiceNotes) {
    const std::vector<std::string> photos = CameraPhotos();
    const std::string notes[] = {SpokenNote("Ask for the plum cake. The terrace is open from April."),
                                 SpokenNote("Queue before ten, and take the second door on the left."),
                                 SpokenNote("Parking for six cars. Take water, the spring at the hut is dry."),
                                 SilentNote(20)};
    for (std::size_t index = 0; index < photos.size(); ++index) {
        const std::u16string name = Format(u"p%d", index), photo = FileHolding(photos[index]),
                             voice = FileHolding(notes[index % std::size(notes)]);
        CVestigaItem item(0, {.category = VG_CATEGORY(index % 5),
                              .createTime = TimeAfter(index),
                              .modifyTime = TimeAfter(index),
                              .latitude = 48.1,
                              .longitude = 11.5,
                              .name = name.c_str(),
                              .thumbnailPath = photo.c_str(),
                              .voicePath = voice.c_str()});
        ASSERT_EQ(manager.insertItem(&item, false, true), VG_OK);
    }
    const int count = manager.BeginExport(u"\\", u"\\backup.vdb");
    ASSERT_EQ(count, std::ssize(photos));
    for (int index = 0; index < count; ++index)
        ASSERT_EQ(manager.AppendExportRecord(index), VG_OK);
    ASSERT_EQ(manager.EndExport(), VG_OK);
    File file = CreateFileW(u"\\backup.vdb", FileAccess::Read, OPEN_EXISTING);
    const std::uint64_t size = file.Size().value();
    ASSERT_GT(size, 1'000'000u);

    constexpr std::uint64_t kHeaderSize = 8, kCountSize = 4;
    FileCursor at(file, kHeaderSize, size);
    std::set<std::uint64_t> begins;
    while (at.Left() > kCountSize && begins.insert(at.Position()).second)
        ASSERT_TRUE(RecordLayout::Read(at));
    ASSERT_EQ(begins.size(), photos.size());
    std::uint64_t whole = 0, runningOn = 0;
    for (std::uint64_t offset = kHeaderSize; offset + kCountSize < size; ++offset) {
        if (begins.contains(offset))
            continue;
        at.MoveTo(offset);
        if (!RecordLayout::Read(at))
            continue;
        ++whole;
        while (at.Left() != kCountSize && RecordLayout::Read(at)) {
        }
        runningOn += at.Left() == kCountSize;
    }
    RecordProperty("offsets", std::to_string(size - kHeaderSize - kCountSize - begins.size()));
    RecordProperty("wholePlaces", std::to_string(whole));
    EXPECT_EQ(runningOn, 0u) << "of " << size << " offsets; " << whole << " read as a whole place";

    // So the import, with a place damaged at its first byte, must find no places that run on from within the photos
    // and voice notes to make up for it, and bring in every place before it.
    file.Close();
    const std::string backup = ReadPhoneFile(u"\\backup.vdb");
    constexpr DWORD kNoCategory = 77;
    std::size_t damaged = 0;
    const DebugOutput quiet;
    for (const std::uint64_t begin : begins) {
        std::string bytes = backup;
        std::memcpy(bytes.data() + begin, &kNoCategory, sizeof kNoCategory);
        WritePhoneFile(u"\\damaged.vdb", bytes);
        int allowed = 0;
        EXPECT_EQ(manager.BeginImport(u"\\damaged.vdb", allowed),
                  damaged > 0 ? static_cast<int>(damaged) : CVestigaMgr::kTransferFailed)
            << "place " << damaged << " damaged";
        EXPECT_EQ(manager.GetImportFault(), CVestigaMgr::ImportFault::DamagedFile);
        manager.EndImport();
        ++damaged;
    }
}

/// The look that the search takes before it reads a place, offset after offset as the search takes it, passes over no
/// place's beginning, wherever the places lie among other bytes.
TEST(RecordBeginnings, PassOverNoPlaceLookingOffsetAfterOffset) {
    const auto bytes = [](const auto& number) {
        return std::string(reinterpret_cast<const char*>(&number), sizeof number);
    };
    constexpr std::uint64_t kTime = 133'000'000'000'000'000;
    // Numbers, a name of one unit, three empty texts and two missing files.
    const std::string place = bytes(DWORD{2}) + bytes(kTime) + bytes(kTime) + std::string(36, '\0') + bytes(DWORD{2}) +
                              bytes(u'x') + bytes(u'\0') + std::string(5 * sizeof(DWORD), '\0');
    constexpr std::size_t kPlaces = 24, kWidestGap = 130;
    for (const char filler : {'\xFF', '\0', 'a'}) {
        for (std::size_t gap = 0; gap <= kWidestGap; ++gap) {
            std::string file;
            std::set<std::uint64_t> written;
            for (std::size_t number = 0; number < kPlaces; ++number) {
                file += std::string(gap, filler);
                written.insert(file.size());
                file += place;
            }
            file += std::string(kWidestGap, filler);
            const std::span<const BYTE> all(reinterpret_cast<const BYTE*>(file.data()), file.size());
            RecordLayout::Beginnings beginnings;
            std::set<std::uint64_t> found;
            for (std::uint64_t offset = 0;;) {
                const std::span<const BYTE> ahead = all.subspan(offset);
                const std::size_t at = beginnings.Find(offset, ahead);
                if (at + sizeof(DWORD) > ahead.size())
                    break;
                found.insert(offset + at);
                offset += at + 1;
            }
            for (const std::uint64_t begin : written)
                EXPECT_TRUE(found.contains(begin)) << "a place at " << begin << ", " << gap << " bytes apart";
        }
    }
}

}  // namespace
