#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "importer/VestigaRecord.h"

/// Loads a UTF-16 text file into the record store:
///
///     <Del-All>                     only as the first line
///     <Del-Velmo-Partial>
///     Item := 2A                    the id of a record to delete
///     </Del-Velmo-Partial>
///     <Record>
///     Name:=Café                    a blank after ":=" would belong to the value
///     Photo:=\My Documents\a.jpg
///
/// A line of fewer than three characters ends the file.
class TxtParser {
public:
    TxtParser();

    bool ReadFile(std::u16string_view path);

    /// False when a deletion failed, which stops the parse.
    bool ParseFile();

private:
    enum class RecordState { None, Pending, Cancelled };

    /// Takes the next line off the text. Nothing at the end.
    static std::optional<std::u16string_view> ReadOneLine(std::u16string_view& text);

    bool ParseLine(std::u16string_view line);
    bool ParseKeyLine(std::u16string_view line);
    bool ParseDeletionLine(std::u16string_view line);
    void FinishRecord();

    CVestigaMgr m_manager;
    VestigaRecord m_record{m_manager};
    RecordState m_recordState = RecordState::None;
    std::u16string m_text;
    bool m_inPartialDeletion = false;
};
