// Backups damaged in one length or one sector, as a card leaves them, judged by what comes in of what was written.

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/tests/StoreFixture.h"
#include "tests/support/RealMedia.h"

namespace {

using Fault = CVestigaMgr::ImportFault;

constexpr std::u16string_view kBackup = u"\\backup.vdb";
constexpr std::size_t kPlaces = 5;
constexpr std::size_t kHeaderSize = sizeof(double);
/// Category, the two times, rating and the four coordinates.
constexpr std::size_t kNumbersSize = 2 * sizeof(DWORD) + 2 * sizeof(FILETIME) + 4 * sizeof(double);
constexpr std::size_t kSector = 512;

using Numbers = std::array<BYTE, kNumbersSize>;

/// Bytes of a file, from `begin` up to `end`.
struct Span {
    bool Holds(std::size_t offset) const { return begin <= offset && offset < end; }
    bool Meets(Span other) const { return begin < other.end && other.begin < end; }

    std::size_t begin = 0, end = 0;
};

/// A place as the file holds it, or as the store gives it back.
struct Place {
    Numbers numbers{};
    std::u16string name, phone, address, note;
    std::optional<std::string> photo, voice;
};

template <typename Number>
Number NumberAt(const Numbers& numbers, std::size_t offset) {
    Number number;
    std::memcpy(&number, numbers.data() + offset, sizeof number);
    return number;
}

/// Numbers in full, texts as GoogleTest prints them.
template <typename... Parts>
std::string Words(const Parts&... parts) {
    std::ostringstream words;
    words << std::setprecision(17);
    (words << ... << parts);
    return words.str();
}

std::string Describe(const Numbers& numbers) {
    return Words("category ", NumberAt<DWORD>(numbers, 0), ", created ", NumberAt<std::uint64_t>(numbers, 4),
                 ", modified ", NumberAt<std::uint64_t>(numbers, 12), ", rating ", NumberAt<DWORD>(numbers, 20),
                 ", at ", NumberAt<double>(numbers, 24), " ", NumberAt<double>(numbers, 32), ", cell ",
                 NumberAt<double>(numbers, 40), " ", NumberAt<double>(numbers, 48));
}

std::string Describe(const Place& place) {
    const auto file = [](const std::optional<std::string>& bytes) {
        return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("none");
    };
    return Describe(place.numbers) + ", name " + testing::PrintToString(place.name) + ", phone " +
           testing::PrintToString(place.phone) + ", address " + testing::PrintToString(place.address) + ", note " +
           testing::PrintToString(place.note) + ", photo " + file(place.photo) + ", voice " + file(place.voice);
}

/// The lengths in a backup: those of the texts and the files of each place, and the count at its end.
enum class Length { Name, Phone, Address, Note, PhotoName, PhotoSize, VoiceName, VoiceSize, Count };
constexpr Length kLengthsOfAPlace[] = {Length::Name,      Length::Phone,     Length::Address,   Length::Note,
                                       Length::PhotoName, Length::PhotoSize, Length::VoiceName, Length::VoiceSize};

const char* NameOf(Length length) {
    constexpr const char* kNames[] = {"Name",      "Phone",     "Address",   "Note", "PhotoName",
                                      "PhotoSize", "VoiceName", "VoiceSize", "Count"};
    return kNames[static_cast<int>(length)];
}

/// Which length: of a place, or the count after the places.
struct LengthOf {
    std::size_t place;
    Length length;
};

std::string NameOf(const LengthOf& field) {
    return field.length == Length::Count ? "Count" : "Place" + std::to_string(field.place) + NameOf(field.length);
}

void PrintTo(const LengthOf& field, std::ostream* stream) {
    *stream << NameOf(field);
}

/// Where a place lies in the backup, and what it holds.
struct WrittenPlace {
    Place place;
    Span bytes, photo, voice;
    std::size_t lengths[std::size(kLengthsOfAPlace)];  ///< where each length lies, as kLengthsOfAPlace orders them
};

/// Walks a backup as the format describes it, apart from the journal's reader. Throws where it does not hold.
class Walk {
public:
    explicit Walk(const std::string& bytes) : m_bytes(bytes) {
        if (Take<double>() != 1.0)
            throw std::runtime_error("no header");
        while (m_at + sizeof(DWORD) < m_bytes.size())
            places.push_back(TakePlace());
        countAt = m_at;
        if (Take<DWORD>() != places.size())
            throw std::runtime_error("a count that is not the number of places");
    }

    std::vector<WrittenPlace> places;
    std::size_t countAt = 0;

private:
    template <typename Number>
    Number Take() {
        Number number;
        std::memcpy(&number, TakeBytes(sizeof number).data(), sizeof number);
        return number;
    }

    std::string_view TakeBytes(std::size_t size) {
        if (size > m_bytes.size() - m_at)
            throw std::runtime_error("cut short at " + std::to_string(m_at));
        const std::string_view bytes = std::string_view(m_bytes).substr(m_at, size);
        m_at += size;
        return bytes;
    }

    std::u16string TakeText(std::size_t& lengthAt) {
        lengthAt = m_at;
        const auto count = Take<DWORD>();
        const std::string_view bytes = TakeBytes(std::size_t{count} * sizeof(char16_t));
        std::u16string units(count, u'\0');
        std::memcpy(units.data(), bytes.data(), bytes.size());
        if (count > 0 && (units.back() != u'\0' || units.find(u'\0') != count - 1))
            throw std::runtime_error("a text that does not end at its count");
        return count > 0 ? units.substr(0, count - 1) : units;
    }

    std::optional<std::string> TakeFile(std::size_t& nameAt, std::size_t& sizeAt, Span& content) {
        if (TakeText(nameAt).empty())
            return std::nullopt;
        sizeAt = m_at;
        const auto size = Take<DWORD>();
        content = {m_at, m_at + size};
        return std::string(TakeBytes(size));
    }

    WrittenPlace TakePlace() {
        WrittenPlace written{};
        written.bytes.begin = m_at;
        Place& place = written.place;
        std::memcpy(place.numbers.data(), TakeBytes(kNumbersSize).data(), kNumbersSize);
        std::size_t* at = written.lengths;
        place.name = TakeText(at[0]);
        place.phone = TakeText(at[1]);
        place.address = TakeText(at[2]);
        place.note = TakeText(at[3]);
        place.photo = TakeFile(at[4], at[5], written.photo);
        place.voice = TakeFile(at[6], at[7], written.voice);
        written.bytes.end = m_at;
        return written;
    }

    const std::string& m_bytes;
    std::size_t m_at = 0;
};

Place PlaceOf(const CVestigaItem& item) {
    Place place;
    const VestigaItemStruct fields = item.GetFields();
    BYTE* at = place.numbers.data();
    const auto put = [&](const auto& number) {
        std::memcpy(at, &number, sizeof number);
        at += sizeof number;
    };
    put(static_cast<DWORD>(fields.category));
    put(fields.createTime.Count());
    put(fields.modifyTime.Count());
    put(DWORD{fields.rating});
    for (const double coordinate : {fields.latitude, fields.longitude, fields.cellLatitude, fields.cellLongitude})
        put(coordinate);
    place.name = fields.name;
    place.phone = fields.phone;
    place.address = fields.address;
    place.note = fields.note;
    const auto content = [](LPCWSTR path) { return *path ? std::optional(ReadPhoneFile(path)) : std::nullopt; };
    place.photo = content(fields.thumbnailPath);
    place.voice = content(fields.voicePath);
    return place;
}

/// One change of a backup's bytes.
struct Damage {
    std::string what;
    std::string bytes;
    /// The first place that it touches, or kPlaces for none.
    std::size_t touches;
    /// Whether it changes a length of that place, which then must not come in.
    bool changesALength = false;
    /// What it covered with zeros.
    Span zeros;
    /// How many places come in, where that is known.
    std::optional<std::size_t> comeIn;
};

/// What differs between a stored place and the one that was written, or nothing. Within what the zeros covered, the
/// bytes of a photo or a voice note may be zero: no length shows that damage.
std::string Difference(const Place& stored, const WrittenPlace& written, Span zeros) {
    const auto mayBeZero = [&](Span bytes, std::size_t offset) { return bytes.Holds(offset) && zeros.Holds(offset); };
    const auto differs = [&](std::string_view was, std::string_view is, std::size_t at, Span bytes) {
        if (was.size() != is.size())
            return true;
        for (std::size_t offset = 0; offset < was.size(); ++offset) {
            if (was[offset] != is[offset] && !(is[offset] == '\0' && mayBeZero(bytes, at + offset)))
                return true;
        }
        return false;
    };
    const auto file = [&](const char* what, const std::optional<std::string>& was, const std::optional<std::string>& is,
                          Span bytes) -> std::string {
        if (was.has_value() != is.has_value())
            return Words("its ", what, is ? " is there, and was not written" : " is missing");
        if (was && differs(*was, *is, bytes.begin, bytes))
            return Words("its ", what, " differs: ", is->size(), " bytes, ", was->size(), " written");
        return "";
    };
    const Place& original = written.place;
    const std::string_view was(reinterpret_cast<const char*>(original.numbers.data()), kNumbersSize),
        is(reinterpret_cast<const char*>(stored.numbers.data()), kNumbersSize);
    if (was != is)
        return "its numbers are " + Describe(stored.numbers) + "; written: " + Describe(original.numbers);
    const std::pair<const char*, const std::u16string Place::*> texts[] = {
        {"name", &Place::name}, {"phone", &Place::phone}, {"address", &Place::address}, {"note", &Place::note}};
    for (const auto& [what, text] : texts) {
        if (stored.*text != original.*text)
            return Words("its ", what, " is ", testing::PrintToString(stored.*text),
                         "; written: ", testing::PrintToString(original.*text));
    }
    std::string difference = file("photo", original.photo, stored.photo, written.photo);
    return difference.empty() ? file("voice note", original.voice, stored.voice, written.voice) : difference;
}

/// A real-looking local time, in a year after 2000.
std::uint64_t Time(std::uint64_t unixSeconds, std::uint64_t milliseconds) {
    return kUnixEpoch.Count() + unixSeconds * 10'000'000 + milliseconds * 10'000;
}

struct Source {
    VestigaItemStruct fields;
    std::string photo;  ///< of a camera
    std::string voice;  ///< the words of the voice note, or none for one of silence
};

/// Five places, each with a photo, a voice note and four texts, as a journal exports them, and that backup walked. The
/// photos are three cameras' whole photos, with their EXIF blocks, thumbnails and makers' notes, and the first bytes of
/// two more cameras' photos; the voice notes are speech and silence.
class DamagedBackup : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(WriteBackup());
    }

    /// Of the first so many places; the last one's photo ends in `afterPhoto`.
    void WriteBackup(std::size_t places = kPlaces, const std::string& afterPhoto = "") {
        const Source sources[kPlaces] = {
            {{.category = VG_CATEGORY_FAVORITE,
              .rating = 5,
              .latitude = 48.137154,
              .longitude = 11.576124,
              .cellLatitude = 48.1372,
              .cellLongitude = 11.5755,
              .name = u"Café Rosengarten",
              .phone = u"+49 89 1234567",
              .address = u"Marienplatz 1, 80331 München",
              .note = u"Ask for the plum cake. The terrace is open from April, and the table at the fountain is the "
                      u"best one for an evening."},
             "sample1.jpg", "The plum cake, and the table at the fountain"},
            {{.category = VG_CATEGORY_DINING,
              .rating = 4,
              .latitude = 35.730312,
              .longitude = 139.857121,
              .cellLatitude = 35.73,
              .cellLongitude = 139.86,
              .name = u"麺屋 一燈",
              .phone = u"+81 3-3654-7155",
              .address = u"東京都葛飾区東新小岩1-6-18",
              .note = u"Queue before 10 🍜"},
             "samples/has-lens-info.jpg", "Queue before ten"},
            {{.category = VG_CATEGORY_OTHERS,
              .rating = 0,
              .latitude = -41.286460,
              .longitude = 174.776236,
              .cellLatitude = -41.29,
              .cellLongitude = 174.78,
              .name = u"Trailhead",
              .phone = u"112",
              .address = u"End of the forest road",
              .note = u"Parking for six cars. Take water, the spring at the hut is dry in summer, and the last "
                      u"kilometre is steep. 🥾"},
             "samples/geodegrees_as_string.jpg", ""},
            {{.category = VG_CATEGORY_SHOPPING,
              .rating = 2,
              .latitude = 40.416775,
              .longitude = -3.703790,
              .cellLatitude = 40.4,
              .cellLongitude = -3.7,
              .name = u"El Rastro",
              .phone = u"+34 915 29 82 10",
              .address = u"Calle de la Ribera de Curtidores",
              .note = u"Sundays only, until 3"},
             "samples/2012-12-21-11-15-19-sep-IMG_0001.jpg", "Sundays only, until three"},
            {{.category = VG_CATEGORY_LEISURE,
              .rating = 3,
              .latitude = 46.4535,
              .longitude = 6.8512,
              .cellLatitude = 46.45,
              .cellLongitude = 6.85,
              .name = u"Lake swim at the pier",
              .phone = u"+41 21 944 00 00",
              .address = u"Quai Perdonnet, Vevey",
              .note = u"Water 19 °C in June."},
             "samples/2013-02-05-23-12-09-sep-DSCI0001.jpg", "Water nineteen degrees in June"},
        };
        // A day or so apart, and in the order in which the export writes them.
        constexpr std::uint64_t kFirstVisit = 1'685'785'467;
        for (std::size_t index = 0; index < places; ++index) {
            VestigaItemStruct fields = sources[index].fields;
            const std::uint64_t seconds = kFirstVisit + index * 86'461 + index * index * 97;
            fields.createTime = FILETIME::FromCount(Time(seconds, 137 * index + 250));
            fields.modifyTime = FILETIME::FromCount(Time(seconds + 3'600 * index + 42, 9 * index));

            const std::string& words = sources[index].voice;
            const std::string photo = CameraPhoto(sources[index].photo) + (index + 1 == places ? afterPhoto : "");
            const std::u16string photoPath = FileHolding(photo),
                                 voicePath = FileHolding(words.empty() ? SilentNote(1.5) : SpokenNote(words));
            fields.thumbnailPath = photoPath.c_str();
            fields.voicePath = voicePath.c_str();
            CVestigaItem item(0, fields);
            ASSERT_EQ(manager.insertItem(&item, /*refresh=*/false, /*keepTimes=*/true), VG_OK);
        }

        ASSERT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
        ASSERT_EQ(manager.BeginExport(u"\\", kBackup), static_cast<int>(places));
        for (std::size_t index = 0; index < places; ++index)
            ASSERT_EQ(manager.AppendExportRecord(static_cast<int>(index)), VG_OK);
        ASSERT_EQ(manager.EndExport(), VG_OK);
        backup = ReadPhoneFile(kBackup);
        const std::vector<Place> stored = StoredPlaces();
        ASSERT_EQ(manager.DeleteAllItems(), VG_OK);

        try {
            walk.emplace(backup);
        } catch (const std::runtime_error& error) {
            FAIL() << "the backup does not hold to its format: " << error.what();
        }
        ASSERT_EQ(walk->places.size(), places);
        // Photos of more than the 1024 bytes that a file is copied in.
        for (std::size_t index = 0; index < places; ++index) {
            EXPECT_EQ(Difference(stored[index], walk->places[index], {}), "") << "place " << index;
            EXPECT_GT(walk->places[index].photo.end - walk->places[index].photo.begin, 1024u);
        }
    }

    /// In the order in which they came in.
    std::vector<Place> StoredPlaces() {
        EXPECT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
        std::vector<const CVestigaItem*> items;
        for (int index = 0; index < manager.GetCount(); ++index)
            items.push_back(manager.GetItem(index));
        std::ranges::sort(items, {}, &CVestigaItem::GetUID);
        std::vector<Place> places;
        for (const CVestigaItem* item : items)
            places.push_back(PlaceOf(*item));
        return places;
    }

    /// Imports the bytes into the empty store as the category screen does, and judges what came in by what was
    /// written. It leaves the store empty, and answers why the import stopped.
    Fault Judge(const Damage& damage) {
        SCOPED_TRACE(damage.what);
        WritePhoneFile(kBackup, damage.bytes);
        int allowed = 0, fetched = 0;
        const int begun = manager.BeginImport(kBackup, allowed);
        Fault fault = manager.GetImportFault();
        VGRet last = VG_OK;
        if (begun > 0 && allowed >= begun) {
            DWORD uid = 0;
            while (fetched < begun && (last = manager.FetchImportRecord(fetched, uid)) == VG_OK)
                ++fetched;
            fault = manager.GetImportFault();
        }
        manager.EndImport();
        const std::vector<Place> stored = StoredPlaces();

        const std::size_t written = walk->places.size();
        EXPECT_LE(begun, static_cast<int>(written)) << "wrong count: it counts places that were never written";
        EXPECT_NE(last, VG_ALREADY_EXIST) << "invented: a second place of the same time";
        EXPECT_EQ(fetched, std::ssize(stored)) << "wrong count: the message counts " << fetched << " places";
        for (std::size_t index = 0; index < stored.size(); ++index) {
            const std::string difference =
                index < written ? Difference(stored[index], walk->places[index], damage.zeros) : "it is one too many";
            if (difference.empty())
                continue;
            const bool wasWritten = std::ranges::any_of(walk->places, [&](const WrittenPlace& written) {
                return NumberAt<std::uint64_t>(written.place.numbers, 4) ==
                       NumberAt<std::uint64_t>(stored[index].numbers, 4);
            });
            if (wasWritten)
                ADD_FAILURE() << "altered: place " << index << " came in, but " << difference;
            else
                ADD_FAILURE() << "invented: place " << index
                              << " came in, which was never written: " << Describe(stored[index]);
        }
        if (damage.comeIn) {
            EXPECT_EQ(stored.size(), *damage.comeIn) << "places that came in";
        }
        EXPECT_GE(stored.size(), damage.touches)
            << "lost before the damage: places before place " << damage.touches << " did not come in";
        if (damage.changesALength) {
            EXPECT_LE(stored.size(), damage.touches)
                << "altered: place " << damage.touches << " came in, though its length was changed";
        }
        if (stored.size() < written) {
            EXPECT_EQ(fault, Fault::DamagedFile)
                << "wrong message: " << stored.size() << " of " << written << " places came in, and it is not called "
                << "damaged";
        }
        const auto files = std::ranges::count_if(stored, [](const Place& place) { return place.photo.has_value(); }) +
                           std::ranges::count_if(stored, [](const Place& place) { return place.voice.has_value(); });
        EXPECT_EQ(std::ssize(AttachedFiles()), files) << "files of no stored place";
        EXPECT_EQ(FilesIn({kTemporaryFolder}), Texts{}) << "files left behind";
        EXPECT_EQ(manager.DeleteAllItems(), VG_OK);
        return fault;
    }

    /// Whether the bytes, with the voice-note length of the last of these places changed to reach up to their last
    /// four, are a whole backup of these places as the format describes it.
    bool WholeButForTheLastVoiceLength(const std::string& bytes, std::size_t places) const {
        const std::size_t lengthAt = walk->places[places - 1].lengths[static_cast<int>(Length::VoiceSize)],
                          noteAt = lengthAt + sizeof(DWORD);
        if (bytes.size() < noteAt + sizeof(DWORD))
            return false;
        // A whole backup of them ends in their number; where these bytes do not, no length makes them one.
        DWORD last = 0;
        std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
        if (last != places)
            return false;
        const auto length = static_cast<DWORD>(bytes.size() - sizeof last - noteAt);
        std::string whole = bytes;
        std::memcpy(whole.data() + lengthAt, &length, sizeof length);
        try {
            return whole != backup.substr(0, whole.size()) && Walk(whole).places.size() == places;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::string backup;
    std::optional<Walk> walk;
};

TEST_F(DamagedBackup, GivesBackEveryPlaceOfTheUndamagedOne) {
    EXPECT_EQ(Judge({"undamaged", backup, kPlaces}), Fault::None);
}

/// A size that the kernel gives for this process, such as "VmHWM:", the peak of its resident size.
std::uint64_t StatusBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    std::uint64_t kilobytes = 0;
    status >> kilobytes;
    return kilobytes * 1024;
}

/// Lets the peak start again from the resident size as it is now.
void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST_F(DamagedBackup, TakesNoMoreMemoryForACraftedNameCountThanForASmallBackup) {
    // One place whose name counts 2^30 units, in a sparse file of 2 GiB: the rest of its name, its other texts and
    // its files are the zeros that the file holds where nothing was written, and a count of 1 follows them.
    constexpr DWORD kNameCount = 1u << 30;
    std::string place = backup.substr(kHeaderSize, kNumbersSize);
    place.append(reinterpret_cast<const char*>(&kNameCount), sizeof kNameCount);
    for (const char16_t unit : std::u16string_view(u"Crafted"))
        place.append(reinterpret_cast<const char*>(&unit), sizeof unit);
    constexpr std::uint64_t kZerosAfterTheName = 3 * sizeof(DWORD) + 2 * sizeof(DWORD);
    const std::uint64_t size = kHeaderSize + kNumbersSize + sizeof(DWORD) +
                               std::uint64_t{kNameCount} * sizeof(char16_t) + kZerosAfterTheName + sizeof(DWORD);
    const std::filesystem::path file = HostPath(kBackup);
    WriteHostFile(file, backup.substr(0, kHeaderSize) + place);
    std::filesystem::resize_file(file, size);
    {
        std::fstream end(file, std::ios::in | std::ios::out | std::ios::binary);
        end.seekp(static_cast<std::streamoff>(size - sizeof(DWORD)));
        const DWORD count = 1;
        end.write(reinterpret_cast<const char*>(&count), sizeof count);
        ASSERT_TRUE(end.good());
    }

    // What an import of the whole small backup takes, and what the crafted one does.
    constexpr std::uint64_t kMiB = 1 << 20;
    const auto takes = [&](std::u16string_view path) {
        ResetPeakResident();
        const std::uint64_t before = StatusBytes("VmHWM:");
        EXPECT_LE(before, StatusBytes("VmRSS:") + kMiB) << "the peak was not reset";
        int allowed = 0, fetched = 0;
        const int begun = manager.BeginImport(path, allowed);
        DWORD uid = 0;
        while (begun > 0 && allowed >= begun && fetched < begun && manager.FetchImportRecord(fetched, uid) == VG_OK)
            ++fetched;
        manager.EndImport();
        const std::uint64_t peak = StatusBytes("VmHWM:");
        EXPECT_EQ(fetched, std::ssize(StoredPlaces())) << "wrong count";
        EXPECT_EQ(manager.DeleteAllItems(), VG_OK);
        return peak - before;
    };
    const DebugOutput quiet;
    WritePhoneFile(u"\\small.vdb", backup);
    const std::uint64_t small = takes(u"\\small.vdb"), crafted = takes(kBackup);
    // A reader may hold a buffer or two of its own.
    EXPECT_LE(crafted, small + 4 * kMiB) << "the crafted place took " << crafted / kMiB << " MiB, the five places "
                                         << small / kMiB << " MiB";
}

/// Every length of the backup, each changed in every way that one bit or one step changes it.
class ChangedLength : public DamagedBackup, public testing::WithParamInterface<LengthOf> {};

TEST_P(ChangedLength, KeepsOutItsPlaceAndBringsInEveryPlaceBefore) {
    const LengthOf field = GetParam();
    const bool ofAPlace = field.length != Length::Count;
    const std::size_t at = ofAPlace ? walk->places[field.place].lengths[static_cast<int>(field.length)] : walk->countAt;
    DWORD written = 0;
    std::memcpy(&written, backup.data() + at, sizeof written);
    // Of one more and one less, one flips the lowest bit.
    const bool odd = written % 2 == 1;
    std::vector<std::pair<std::string, DWORD>> changes = {
        {odd ? "one more" : "one less", odd ? written + 1 : written - 1}};
    for (int bit = 0; bit < 32; ++bit)
        changes.emplace_back("bit " + std::to_string(bit) + " flipped", written ^ (DWORD{1} << bit));

    const DebugOutput quiet;
    for (const auto& [change, value] : changes) {
        std::string damaged = backup;
        std::memcpy(damaged.data() + at, &value, sizeof value);
        Judge({Words(NameOf(field), " at ", at, ", ", written, ": ", change, " (", value, ")"), damaged,
               ofAPlace ? field.place : kPlaces, ofAPlace});
    }
}

std::vector<LengthOf> EveryLength() {
    std::vector<LengthOf> fields;
    for (std::size_t place = 0; place < kPlaces; ++place) {
        for (const Length length : kLengthsOfAPlace)
            fields.push_back({place, length});
    }
    fields.push_back({kPlaces, Length::Count});
    return fields;
}

INSTANTIATE_TEST_SUITE_P(DamagedBackup, ChangedLength, testing::ValuesIn(EveryLength()),
                         [](const testing::TestParamInfo<LengthOf>& info) { return NameOf(info.param); });

/// A sector of zeros at each 512-byte offset of the backup; those that first touch the same place are one test, and
/// the last place's takes one that touches only the count.
class ZeroedSector : public DamagedBackup, public testing::WithParamInterface<std::size_t> {};

TEST_P(ZeroedSector, BringsInEveryPlaceBeforeItAndNoneAltered) {
    const std::size_t group = GetParam();
    const DebugOutput quiet;
    int sectors = 0;
    for (std::size_t offset = 0; offset < backup.size(); offset += kSector) {
        const Span zeros{offset, std::min(offset + kSector, backup.size())};
        const auto touched =
            std::ranges::find_if(walk->places, [&](const auto& place) { return place.bytes.Meets(zeros); });
        const auto touches = static_cast<std::size_t>(touched - walk->places.begin());
        if (std::min(touches, kPlaces - 1) != group)
            continue;
        std::string damaged = backup;
        std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(zeros.begin), zeros.end - zeros.begin, '\0');
        Judge({Words("zeros from ", zeros.begin, " to ", zeros.end), damaged, touches, false, zeros});
        ++sectors;
    }
    EXPECT_GT(sectors, 0);
}

INSTANTIATE_TEST_SUITE_P(DamagedBackup, ZeroedSector, testing::Range(std::size_t{0}, kPlaces),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return "FirstTouchingPlace" + std::to_string(info.param);
                         });

}  // namespace

namespace {

/// A backup cut at every byte of its last two places and its count, as when a card is pulled during the copy.
TEST_F(DamagedBackup, GivesBackEveryPlaceThatLiesWholeBeforeACut) {
    const DebugOutput quiet;
    // Storing takes durable writes: all of it is judged near where places end, and at every so many cuts between.
    constexpr std::size_t kNear = 8, kStride = 997;
    const auto nearAnEnd = [&](std::size_t length) {
        return std::ranges::any_of(walk->places, [&](const WrittenPlace& place) {
            return std::max(length, place.bytes.end) - std::min(length, place.bytes.end) <= kNear;
        });
    };
    for (std::size_t length = walk->places[kPlaces - 2].bytes.begin; length < backup.size(); ++length) {
        const std::string cut = backup.substr(0, length);
        const auto whole = static_cast<std::size_t>(std::ranges::count_if(
            walk->places, [&](const WrittenPlace& place) { return place.bytes.end <= length; }));
        // Unless the cut backup is a whole one with the last of them written with a longer voice note and only its
        // length changed: then that place must not come in.
        const std::size_t kept = whole > 0 && WholeButForTheLastVoiceLength(cut, whole) ? whole - 1 : whole;
        if (nearAnEnd(length) || length % kStride == 0) {
            Judge({Words("cut at ", length), cut, kept});
            continue;
        }
        WritePhoneFile(kBackup, cut);
        int allowed = 0;
        EXPECT_EQ(manager.BeginImport(kBackup, allowed), static_cast<int>(kept)) << "cut at " << length;
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile) << "cut at " << length;
        manager.EndImport();
    }
}

/// A photo may hold anything, such as places and then their number. Cut right after it, the backup reads as one whose
/// last place before the cut was misread where some run of places within the photo reaches the number: only that place
/// is left out.
TEST_F(DamagedBackup, LeavesOutOnlyThePlaceBeforeACutAfterPlacesAndTheirNumberWithinAPhoto) {
    const auto bytes = [](const auto& number) {
        return std::string(reinterpret_cast<const char*>(&number), sizeof number);
    };
    const auto numbers = [&](DWORD category) {
        return bytes(category) + bytes(Time(1'600'000'000, category)) + bytes(Time(1'600'000'000, category)) +
               bytes(DWORD{0}) + std::string(4 * sizeof(double), '\0') + bytes(DWORD{2}) + bytes(u'x') + bytes(u'\0');
    };
    const std::string noFile = bytes(DWORD{0});
    // Numbers, a name of one unit, three empty texts and two missing files.
    const auto small = [&](DWORD category) {
        return numbers(category) + std::string(3 * sizeof(DWORD), '\0') + noFile + noFile;
    };
    // A place whose photo holds a small place but for its last four bytes, which are then its own missing voice note:
    // both end at the same byte.
    const auto holdingOne = [&](DWORD category) {
        const std::string held = small(category + 1), name = bytes(DWORD{2}) + bytes(u'p') + bytes(u'\0');
        return numbers(category) + std::string(3 * sizeof(DWORD), '\0') + name +
               bytes(static_cast<DWORD>(held.size() - sizeof(DWORD))) + held;
    };
    const struct {
        std::string what, held;
        DWORD number;
        std::size_t comeIn;
    } cases[] = {
        {"three places", small(1) + small(2) + small(3), 4, 2},
        // Only the walk from the first place takes two places to the number, and it meets the one from the place
        // within the photo.
        {"a place, then two that end at the same byte", small(1) + holdingOne(2), 5, 2},
        {"a place, then two that end at the same byte, and a number that none reaches", small(1) + holdingOne(2), 7, 3},
    };
    const DebugOutput quiet;
    for (const auto& [what, places, number, comeIn] : cases) {
        const std::string held = places + bytes(number), rest = "and the rest of the photo";
        ASSERT_NO_FATAL_FAILURE(WriteBackup(4, held + rest));
        const std::size_t within = walk->places[3].photo.end - rest.size() - held.size();
        ASSERT_EQ(backup.substr(within, held.size()), held);
        // Places 1 and 2 at least, as the README's rule may leave place 3 out.
        const Damage cut{.what = what, .bytes = backup.substr(0, within + held.size()), .touches = 2, .comeIn = comeIn};
        EXPECT_EQ(Judge(cut), Fault::DamagedFile);
    }
}

/// A run of zeros, as a bad sector leaves it, or of 0xFF, as erased flash reads, from each of the first bytes of a
/// place on.
TEST_F(DamagedBackup, BringsInEveryPlaceBeforeARunThatBeginsWithinAPlacesFirstBytes) {
    const DebugOutput quiet;
    constexpr std::size_t kRun = 512, kFirstBytes = 64;
    for (const std::size_t place : {std::size_t{1}, kPlaces - 1}) {
        for (std::size_t offset = 0; offset < kFirstBytes; ++offset) {
            const std::size_t begin = walk->places[place].bytes.begin + offset;
            for (const char run : {'\0', '\xFF'}) {
                std::string damaged = backup;
                const Span bytes{begin, std::min(begin + kRun, backup.size())};
                std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(bytes.begin), bytes.end - bytes.begin, run);
                Judge({Words(run == '\0' ? "zeros" : "0xFF", " from ", offset, " bytes into place ", place), damaged,
                       place, false, run == '\0' ? bytes : Span{}});
            }
        }
    }
}

}  // namespace
