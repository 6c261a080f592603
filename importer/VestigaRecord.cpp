/*
 * Checks the values of one record's keys, keeps them as fields and inserts the finished record
 * into the store. A refused value leaves its field as it was, because each check comes before the
 * assignment. Texts and numbers live apart: ClearTexts empties the texts, while category, position
 * and create time stay for the next record. Flush joins both halves and must run before
 * ClearTexts, or there is no name left to insert.
 */
#include "importer/VestigaRecord.h"

#include <algorithm>
#include <limits>

#include "importer/Report.h"

namespace {

// The length limits are inclusive and count UTF-16 units: a name of 48 passes, one of 49 is
// refused, and a character outside the basic plane counts as two.
constexpr std::size_t kMaxNameLength = 48;
constexpr std::size_t kMaxTelephoneLength = 20;
constexpr std::size_t kMaxLongTextLength = 511;
constexpr WCHAR kHighestCategory = u'6';

bool SetText(std::u16string& text, std::u16string_view value, std::size_t maxLength, std::u16string_view complaint) {
    if (value.size() > maxLength)
        return Refuse(complaint);
    text = value;
    return true;
}

/// A number too large for its field must not wrap round to a good one.
WORD DateNumber(std::u16string_view text) {
    // With a plain cast, month 65537 would become 1 and pass as January. Held at 65535, it is
    // refused later as no such date.
    return static_cast<WORD>(std::min<DWORD>(ParseUnsigned(text), std::numeric_limits<WORD>::max()));
}

/// "year/month/day hour:minute:second"
std::optional<SYSTEMTIME> SplitDate(std::u16string_view text) {
    constexpr struct {
        WORD SYSTEMTIME::*field;
        WCHAR end;
        std::u16string_view name;
    } kParts[] = {
        {&SYSTEMTIME::wYear, u'/', u"Year"}, {&SYSTEMTIME::wMonth, u'/', u"Mon"},  {&SYSTEMTIME::wDay, u' ', u"Day"},
        {&SYSTEMTIME::wHour, u':', u"Hour"}, {&SYSTEMTIME::wMinute, u':', u"Min"},
    };
    const auto syntaxError = [](std::u16string_view part) {
        Report(Format(u"ParseDateTime: %s syntax error", part));
        return std::nullopt;
    };

    // The parts that the text can't give, such as the milliseconds, stay zero.
    SYSTEMTIME date{};
    for (const auto& [field, end, name] : kParts) {
        // Each round cuts one part off the front: "2009/2/28 13:04:05" gives 2009 up to the first
        // slash and leaves "2/28 13:04:05". For "2009/1" the month finds no slash, so the error
        // names "Mon".
        const std::size_t length = text.find(end);
        if (length == text.npos)
            return syntaxError(name);
        date.*field = DateNumber(text.substr(0, length));
        text.remove_prefix(length + 1);
    }
    // Nothing ends the seconds, so they take all that is left.
    if (text.empty())
        return syntaxError(u"sec");
    date.wSecond = DateNumber(text);
    return date;
}

}  // namespace

bool VestigaRecord::ParseName(std::u16string_view value) {
    if (value.empty())
        return Refuse(u"VestigaRecord::SetName : Must have name.");
    return SetText(m_texts.name, value, kMaxNameLength, u"VestigaRecord::SetName : Name is out of length.");
}

bool VestigaRecord::ParsePhoto(std::u16string_view value) {
    if (value.empty())
        return Refuse(u"VestigaRecord::SetPhoto : Must have photo path .");
    m_texts.photo = value;
    return true;
}

bool VestigaRecord::ParseCategory(std::u16string_view value) {
    // Only the first character counts: "2 (dining)" gives 2, but " 2" is refused for its leading
    // blank.
    if (value.empty() || value.front() < u'0' || value.front() > kHighestCategory)
        return Refuse(u"VestigaRecord::SetCategory : Must have category .");
    m_numbers.category = static_cast<VG_CATEGORY>(value.front() - u'0');
    return true;
}

bool VestigaRecord::ParseAudioStream(std::u16string_view value) {
    m_texts.audio = value;
    return true;
}

bool VestigaRecord::ParseTelephone(std::u16string_view value) {
    return SetText(m_texts.telephone, value, kMaxTelephoneLength,
                   u"VestigaRecord::SetTelephone : Telephone is out of length.");
}

bool VestigaRecord::ParseAddress(std::u16string_view value) {
    return SetText(m_texts.address, value, kMaxLongTextLength,
                   u"VestigaRecord::SetAddress : Address is out of length.");
}

bool VestigaRecord::ParseNotes(std::u16string_view value) {
    return SetText(m_texts.notes, value, kMaxLongTextLength, u"VestigaRecord::SetNote : Notes is out of length.");
}

bool VestigaRecord::ParseGeoCode(std::u16string_view value) {
    const std::size_t comma = value.find(u',');
    if (comma == value.npos)
        return Refuse(u"ParseGeoCode: can not find comma character.");
    m_numbers.latitude = ParseDouble(value.substr(0, comma));
    m_numbers.longitude = ParseDouble(value.substr(comma + 1));
    return true;
}

bool VestigaRecord::ParseDateTime(std::u16string_view value) {
    if (value.empty()) {
        // An empty value asks for a made-up time; a missing key instead leaves the previous
        // record's time in place.
        m_numbers.createTime = NextDefaultDate();
        return true;
    }
    const auto date = SplitDate(value);
    if (!date)
        return false;
    const auto time = SystemTimeToFileTime(*date);
    if (!time)
        return Refuse(u"ParseDateTime: no such date");
    m_numbers.createTime = *time;
    return true;
}

/// A second apart, since no two records may share a create time.
FILETIME VestigaRecord::NextDefaultDate() {
    constexpr std::uint64_t kSecond = 1000 * FILETIME::kPerMillisecond;
    // The clock is read only for the first undated record, which gets that time plus one second;
    // the next gets two seconds. Dates given in the file don't move this counter.
    if (m_defaultDate == FILETIME{})
        m_defaultDate = SystemTimeToFileTime(GetSystemTime()).value_or(FILETIME{});
    m_defaultDate = FILETIME::FromCount(m_defaultDate.Count() + kSecond);
    return m_defaultDate;
}

void VestigaRecord::Flush() {
    if (m_texts.name.empty())
        return;
    // The pointers go into a copy, so m_numbers never holds addresses of texts that change later.
    // They point into m_texts, which must stay untouched while the item is being inserted.
    VestigaItemStruct fields = m_numbers;
    fields.name = m_texts.name.c_str();
    fields.phone = m_texts.telephone.c_str();
    fields.address = m_texts.address.c_str();
    fields.note = m_texts.notes.c_str();
    fields.thumbnailPath = m_texts.photo.c_str();
    fields.voicePath = m_texts.audio.c_str();

    CVestigaItem item(0, fields);
    switch (m_manager.InsertItem(&item)) {
    case VG_OK:
        return Report(u"Flush: insert item succeed.");
    case VG_ALREADY_EXIST:
        return Report(u"Flush: VGRet ALREAD EXIST .");
    default:
        return Report(u"Flush: insert item failed.");
    }
}
