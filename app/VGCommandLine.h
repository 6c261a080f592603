#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/VestigaTypes.h"

/// Where a start came from and what it asks for, given as tokens such as -task:view_list and -photo:"\My
/// Pictures\a.jpg".
class VGCommandLine {
public:
    enum From { FROM_NONE, FROM_START_MENU, FROM_VG_BUTTON, FROM_MOSARO, FROM_ALBUM, FROM_CAMERA };
    enum Task {
        TASK_NONE,
        TASK_CREATE_RECORD,
        TASK_VIEW_DETAIL,
        TASK_VIEW_LIST_CATEGORY,
        TASK_VIEW_LIST,
        TASK_DUMP_RECORDS,
        TASK_TEST,
    };

    /// Replaces every field. A token that is not known is passed over; a malformed one ends the parse.
    void Parse(std::u16string_view text);

    /// Whether the start asks for a new record whose photo is still to be taken.
    bool NeedsCamera() const { return task == TASK_CREATE_RECORD && path.empty(); }

    From from = FROM_NONE;
    Task task = TASK_NONE;
    VG_CATEGORY category = VG_CATEGORY_FAVORITE;
    DWORD recordIndex = 0;
    DWORD recordId = 0;
    int sortMethod = VG_SORT_NEWEST_FIRST;
    std::u16string path;

private:
    struct Token {
        std::u16string_view tag;
        std::u16string_view value;
    };

    /// Takes the next token off the front of the text.
    static std::optional<Token> NextTagValue(std::u16string_view& text);

    void Apply(const Token& token);
    void SetFrom(std::u16string_view value);
    void SetTask(std::u16string_view value);
};
