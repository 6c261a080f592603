// A backup's places are found by where the next one begins, so a wrong length that leads into a photo or a voice note
// must almost never find a beginning there.

#include <sstream>

#include "engine/tests/RealMedia.h"
#include "engine/tests/StoreFixture.h"
#include "engine/transfer/RecordLayout.h"

namespace {

TEST(RecordBeginning, IsFoundNowhereWithinRealPhotosAndVoiceNotes) {
    std::string media;
    for (const std::string& photo : CameraPhotos())
        media += photo;
    for (const char* words : {"Ask for the plum cake. The terrace is open from April.",
                              "Queue before ten, and take the second door on the left.",
                              "Parking for six cars. Take water, the spring at the hut is dry in summer."})
        media += SpokenNote(words);
    media += SilentNote(30);
    ASSERT_GT(media.size(), 1'000'000u);
    WritePhoneFile(u"\\media", media);
    File file = CreateFileW(u"\\media", FileAccess::Read, OPEN_EXISTING);
    ASSERT_TRUE(file);

    FileCursor at(file, 0, media.size());
    std::ostringstream found;
    std::size_t records = 0;
    for (std::size_t offset = 1; offset < media.size(); ++offset) {
        at.MoveTo(offset);
        if (RecordLayout::Read(at) && ++records <= 20)
            found << ' ' << offset;
    }
    RecordProperty("offsets", std::to_string(media.size()));
    RecordProperty("beginnings", std::to_string(records));
    EXPECT_EQ(records, 0u) << "of " << media.size() << " offsets, at" << found.str();
}

}  // namespace
