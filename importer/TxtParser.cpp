#include "importer/TxtParser.h"

#include <algorithm>

#include "importer/Report.h"
#include "platform/base/Files.h"

namespace {

struct Key {
    std::u16string_view name;
    bool (VestigaRecord::*handler)(std::u16string_view);
};

constexpr Key kKeys[] = {
    {u"Version", nullptr},
    {u"Count", nullptr},
    {u"Name", &VestigaRecord::ParseName},
    {u"Photo", &VestigaRecord::ParsePhoto},
    {u"Category", &VestigaRecord::ParseCategory},
    {u"Audio stream", &VestigaRecord::ParseAudioStream},
    {u"Telephone", &VestigaRecord::ParseTelephone},
    {u"Date/Time", &VestigaRecord::ParseDateTime},
    {u"Address", &VestigaRecord::ParseAddress},
    {u"Notes", &VestigaRecord::ParseNotes},
    {u"Geo-code", &VestigaRecord::ParseGeoCode},
};

/// Far more than a list of as many records as the store holds, with every field at its longest, and little enough to
/// hold in memory.
constexpr std::uint64_t kLargestFile = 64 << 20;

std::u16string_view TrimBlanks(std::u16string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(u' '), text.size()));
    return text.substr(0, text.find_last_not_of(u' ') + 1);
}

}  // namespace

TxtParser::TxtParser() {
    // Without a store, each record is reported as failed in its turn.
    m_manager.Init();
}

bool TxtParser::ReadFile(std::u16string_view path) {
    File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    if (!file)
        return Refuse(u" TxtParser::ReadFile: can not open the txt file.");
    const std::uint64_t size = file.Size().value_or(0);
    if (size > kLargestFile)
        return Refuse(u"TxtParser::ReadFile: the txt file is out of length.");
    m_text.resize(size / sizeof(WCHAR));
    return file.ReadAll(m_text.data(), m_text.size() * sizeof(WCHAR));
}

std::optional<std::u16string_view> TxtParser::ReadOneLine(std::u16string_view& text) {
    constexpr std::u16string_view kLineEnd = u"\r\n";
    constexpr std::size_t kShortestLine = 3;
    const std::u16string_view line = text.substr(0, text.find(kLineEnd.front()));
    if (line.size() < kShortestLine)
        return std::nullopt;
    text.remove_prefix(std::min(line.size() + kLineEnd.size(), text.size()));
    // No stored text can hold a NUL.
    return FieldText(line);
}

bool TxtParser::ParseFile() {
    // The first unit is the byte-order mark.
    std::u16string_view rest = std::u16string_view(m_text).substr(m_text.empty() ? 0 : 1);
    auto line = ReadOneLine(rest);
    if (line == u"<Del-All>" && m_manager.DeleteAllItems() != VG_OK)
        return Refuse(u"TxtParser::ParseFile: Delete all failed.");
    for (; line; line = ReadOneLine(rest)) {
        if (!ParseLine(*line))
            return false;
    }
    FinishRecord();
    return true;
}

bool TxtParser::ParseLine(std::u16string_view line) {
    if (line != u"<Record>")
        return ParseKeyLine(line) || ParseDeletionLine(line);
    FinishRecord();
    m_recordState = RecordState::Pending;
    return true;
}

/// False for a line that is none.
bool TxtParser::ParseKeyLine(std::u16string_view line) {
    constexpr std::u16string_view kAssignment = u":=";
    const std::size_t assignment = line.find(kAssignment);
    const Key* key = std::ranges::find(kKeys, TrimBlanks(line.substr(0, assignment)), &Key::name);
    if (assignment == line.npos || key == std::end(kKeys))
        return false;
    if (key->handler && !(m_record.*key->handler)(line.substr(assignment + kAssignment.size())))
        m_recordState = RecordState::Cancelled;
    return true;
}

/// False only when a deletion fails.
bool TxtParser::ParseDeletionLine(std::u16string_view line) {
    constexpr std::u16string_view kItem = u"Item :=";
    constexpr int kHexadecimal = 16;
    if (line == u"<Del-Velmo-Partial>")
        m_inPartialDeletion = true;
    else if (line == u"</Del-Velmo-Partial>")
        m_inPartialDeletion = false;

    const std::size_t item = line.find(kItem);
    if (!m_inPartialDeletion || item == line.npos)
        return true;
    const DWORD uid = ParseUnsigned(line.substr(item + kItem.size()), kHexadecimal);
    return m_manager.deletItemByOID(uid, /*refresh=*/true) == VG_OK || Refuse(u"ParseFile: Delete Partial Failed.");
}

void TxtParser::FinishRecord() {
    if (m_recordState == RecordState::Pending)
        m_record.Flush();
    if (m_recordState != RecordState::None)
        m_record.ClearTexts();
}
