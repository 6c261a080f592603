/*
 * Splits a command line into -tag:value tokens and stores what they say in the object's fields.
 * Parse resets the fields, then lets NextTagValue cut one token at a time off the front of its
 * view and passes each to Apply, which sends origins and tasks through the lookup tables. Tokens
 * are views into the caller's text, and only a path is copied.
 */
#include "app/VGCommandLine.h"

#include "platform/base/Text.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr std::size_t kMaxTagLength = 31;
// A value of 259 characters passes; one of 260 ends the parse.
constexpr std::size_t kMaxValueLength = MAX_PATH - 1;

template <typename Value>
struct Keyword {
    std::u16string_view text;
    Value value;
    std::u16string_view logLine;
};

constexpr Keyword<VGCommandLine::From> kOrigins[] = {
    {u"StartMenu", VGCommandLine::FROM_START_MENU, u"From Start Menu."},
    {u"VGButton", VGCommandLine::FROM_VG_BUTTON, u"From Vestiga HW button."},
    {u"Mosaro", VGCommandLine::FROM_MOSARO, u"From Mosaro."},
    {u"Album", VGCommandLine::FROM_ALBUM, u"From Album."},
    {u"Camera", VGCommandLine::FROM_CAMERA, u"From Camera."},
};

constexpr Keyword<VGCommandLine::Task> kTasks[] = {
    {u"create_record", VGCommandLine::TASK_CREATE_RECORD, u"Create record."},
    {u"view_detail", VGCommandLine::TASK_VIEW_DETAIL, u"View detail."},
    {u"view_list_category", VGCommandLine::TASK_VIEW_LIST_CATEGORY, u"View list category."},
    {u"view_list", VGCommandLine::TASK_VIEW_LIST, u"View list."},
    {u"dump_records", VGCommandLine::TASK_DUMP_RECORDS, u"Dump records."},
    {u"test", VGCommandLine::TASK_TEST, u"TEST."},
};

}  // namespace

void VGCommandLine::Parse(std::u16string_view text) {
    DebugLog(u"CmdLine: %s", text);
    *this = {};
    while (const auto token = NextTagValue(text)) {
        DebugLog(u"Tag:%s  Value:%s", token->tag, token->value);
        Apply(*token);
    }
}

std::optional<VGCommandLine::Token> VGCommandLine::NextTagValue(std::u16string_view& text) {
    const std::size_t dash = text.find(u'-');
    // With no dash left, the search starts at npos and finds nothing, so this one test covers a
    // missing dash and a missing colon.
    const std::size_t colon = text.find(u':', dash);
    if (colon == text.npos)
        return std::nullopt;

    const std::u16string_view tag = text.substr(dash + 1, colon - dash - 1);
    if (tag.size() > kMaxTagLength) {
        LogFailure(tag.size());
        return std::nullopt;
    }

    std::u16string_view rest = text.substr(colon + 1);
    const bool quoted = rest.starts_with(u'"');
    if (quoted)
        rest.remove_prefix(1);
    // In "-task:view_list -record_id:7" the tag is "task", the value ends at the space, and
    // "-record_id:7" remains. A quoted value runs to the next quote instead, so it may hold
    // spaces.
    const std::size_t end = rest.find(quoted ? u'"' : u' ');
    if (quoted && end == rest.npos) {
        LogFailure();
        return std::nullopt;
    }

    const std::u16string_view value = rest.substr(0, end);
    if (value.size() > kMaxValueLength) {
        LogFailure(value.size());
        return std::nullopt;
    }
    // The last unquoted value ends at npos, and npos + 1 wraps to 0, which would hand the same
    // value back as remaining text. Hence the empty view.
    text = end == rest.npos ? std::u16string_view() : rest.substr(end + 1);
    return Token{tag, value};
}

void VGCommandLine::Apply(const Token& token) {
    const auto& [tag, value] = token;
    if (tag == u"from") {
        SetFrom(value);
    } else if (tag == u"task") {
        SetTask(value);
    } else if (tag == u"category") {
        category = VG_CATEGORY(ParseLong(value));
        DebugLog(u"Category : %u", category);
    } else if (tag == u"record_index") {
        recordIndex = ParseLong(value);
        DebugLog(u"Record Index : %u", recordIndex);
    } else if (tag == u"record_id") {
        recordId = ParseLong(value);
        DebugLog(u"Record ID : %u", recordId);
    } else if (tag == u"sort_method") {
        sortMethod = ParseLong(value);
        DebugLog(u"Sort Method : %d", sortMethod);
    } else if (tag == u"photo") {
        path = value;
        DebugLog(u"Photo : %s", path);
    } else if (tag == u"folder") {
        // Shares its field with the photo tag, so whichever comes last wins.
        path = value;
        DebugLog(u"Folder : %s", path);
    } else {
        LogFailure(tag);
    }
}

void VGCommandLine::SetFrom(std::u16string_view value) {
    for (const auto& origin : kOrigins) {
        // Only the button's name is matched without regard to case: "vgbutton" is accepted,
        // "album" is not. An unmatched value leaves the field as it was.
        if (origin.value == FROM_VG_BUTTON ? EqualNoCase(value, origin.text) : value == origin.text) {
            from = origin.value;
            DebugLog(origin.logLine);
            return;
        }
    }
    LogFailure(value);
}

void VGCommandLine::SetTask(std::u16string_view value) {
    for (const auto& known : kTasks) {
        if (value == known.text) {
            task = known.value;
            DebugLog(known.logLine);
            return;
        }
    }
    LogFailure(value);
}
