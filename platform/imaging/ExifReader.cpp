/*
 * Reads selected tags from a JPEG's EXIF segment through libexif. Open loads the segment into a
 * new Tags, and the getters look tags up there by directory, number and format, then decode the
 * raw bytes, numbers in the file's own byte order. Before Open, or after it has failed, the data
 * is empty and each getter returns its empty or zero result.
 */
#include "platform/imaging/ExifReader.h"

#include <libexif/exif-data.h>

#include "platform/imaging/JpegSegments.h"

using namespace std::string_view_literals;

// Owns the libexif data. Copying is off because two owners would release the same reference twice.
struct ExifReader::Tags {
    Tags() = default;
    Tags(const Tags&) = delete;
    ~Tags() { exif_data_unref(data); }

    /// The value's bytes, when the tag has that format and at least that many components.
    const BYTE* Find(ExifIfd ifd, int tag, ExifFormat format, unsigned components) const {
        const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], ExifTag(tag));
        // entry->size counts bytes: three rationals need 3 * 8 = 24, and callers rely on that when
        // they read the components.
        const bool fits = entry && entry->format == format && entry->size >= components * exif_format_get_size(format);
        return fits ? entry->data : nullptr;
    }

    template <std::size_t count>
    std::optional<std::array<ExifFraction, count>> GpsFractions(int tag) const {
        const BYTE* value = Find(EXIF_IFD_GPS, tag, EXIF_FORMAT_RATIONAL, count);
        // Some phones write them signed, which reads the same: the reference carries the sign.
        if (!value)
            value = Find(EXIF_IFD_GPS, tag, EXIF_FORMAT_SRATIONAL, count);
        if (!value)
            return std::nullopt;
        std::array<ExifFraction, count> fractions;
        for (std::size_t i = 0; i < count; ++i) {
            // A denominator of 0 is passed on as it is, so callers have to test for it before
            // dividing.
            const ExifRational rational = exif_get_rational(value + i * sizeof(ExifRational), Order());
            fractions[i] = {rational.numerator, rational.denominator};
        }
        return fractions;
    }

    ExifByteOrder Order() const { return exif_data_get_byte_order(data); }

    ExifData* data = exif_data_new();
};

ExifReader::ExifReader() : m_tags(std::make_unique<Tags>()) {}
ExifReader::~ExifReader() = default;

KitStatus ExifReader::Open(std::u16string_view path) {
    // Replaced before anything can fail, so that the tags of an earlier file do not linger.
    m_tags = std::make_unique<Tags>();
    File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    if (!file)
        return KitStatus::CannotRead;
    const auto segment = FindAppSegment(file, 1, "Exif\0\0"sv);
    if (!segment)
        return KitStatus::NotFound;
    // Following the standard would mean making up the mandatory tags that are missing.
    exif_data_unset_option(m_tags->data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // The bytes still begin with the "Exif" signature, which libexif expects. Ok says that the
    // segment was found, not that a tag could be read from it.
    exif_data_load_data(m_tags->data, segment->bytes.data(), unsigned(segment->bytes.size()));
    return KitStatus::Ok;
}

int ExifReader::UprightDegrees() const {
    enum Orientation { UpsideDown = 3, TopAtLeft = 6, TopAtRight = 8 };
    const BYTE* value = m_tags->Find(EXIF_IFD_0, EXIF_TAG_ORIENTATION, EXIF_FORMAT_SHORT, 1);
    // A missing tag reads as 0 and takes the default, along with 1 and the mirrored values 2, 4, 5
    // and 7.
    switch (value ? exif_get_short(value, m_tags->Order()) : 0) {
    case UpsideDown:
        return 180;
    case TopAtLeft:
        return 90;
    case TopAtRight:
        return 270;
    default:
        return 0;
    }
}

std::vector<BYTE> ExifReader::Thumbnail() const {
    const ExifData& data = *m_tags->data;
    // The bytes are copied, so the result stays valid after the next Open.
    return data.data ? std::vector<BYTE>(data.data, data.data + data.size) : std::vector<BYTE>();
}

std::optional<char> ExifReader::GpsReference(GpsAxis axis) const {
    const int tag = axis == GpsAxis::Latitude ? EXIF_TAG_GPS_LATITUDE_REF : EXIF_TAG_GPS_LONGITUDE_REF;
    const BYTE* value = m_tags->Find(EXIF_IFD_GPS, tag, EXIF_FORMAT_ASCII, 1);
    return value ? std::optional(char(*value)) : std::nullopt;
}

std::optional<ExifAngle> ExifReader::GpsAngle(GpsAxis axis) const {
    return m_tags->GpsFractions<3>(axis == GpsAxis::Latitude ? EXIF_TAG_GPS_LATITUDE : EXIF_TAG_GPS_LONGITUDE);
}

std::optional<ExifFraction> ExifReader::GpsDop() const {
    const auto fractions = m_tags->GpsFractions<1>(EXIF_TAG_GPS_DOP);
    return fractions ? std::optional(fractions->front()) : std::nullopt;
}
