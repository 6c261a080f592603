/*
 * Looks up a program's texts and soft-key bars in line-based files. LinesOf reads the files for an
 * owner and kind at the first request and keeps their lines, user's language first, for the life
 * of the process. FindText and LoadBar then take the first match from the front, which is what
 * makes English the fallback. ParseMenu builds the nested menus from the indents alone.
 */
#include "platform/shell/Resources.h"

#include <map>
#include <mutex>
#include <span>

#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Locale.h"
#include "platform/base/Processes.h"
#include "platform/shell/Menu.h"

namespace {

constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kMaxMenuDepth = 8;

/// A line of either kind of file: its first word, and what follows the blank after that.
struct Line {
    std::size_t indent;
    std::u16string word;
    std::u16string rest;

    // Only a word made wholly of digits is a number, so "bar" and "-" never match an id.
    std::optional<UINT> Number() const {
        if (word.find_first_not_of(u"0123456789") != std::u16string::npos)
            return std::nullopt;
        return ParseUnsigned(word);
    }
};

void AppendLines(std::vector<Line>& lines, std::u16string_view path) {
    const auto bytes = ReadWholeFile(path, kMaxFileSize).value_or(std::vector<BYTE>{});
    const std::u16string content = ToUtf16({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    for (std::u16string_view line : SplitText(content, u'\n')) {
        if (line.ends_with(u'\r'))
            line.remove_suffix(1);
        // A byte order mark is skipped like a blank, but counts towards the indent, as does a tab,
        // by one.
        const std::size_t indent = line.find_first_not_of(u" \t\uFEFF");
        if (indent == line.npos || line[indent] == u'#')
            continue;
        // "  32782 Name" gives indent 2, the word "32782" and the rest "Name". Without a blank, as
        // in "-", both minimums stop at the line's end and the rest is empty.
        const std::size_t blank = std::min(line.find(u' ', indent), line.size());
        lines.push_back({indent, std::u16string(line.substr(indent, blank - indent)),
                         std::u16string(line.substr(std::min(blank + 1, line.size())))});
    }
}

/// The lines in the user's language, and after them the English ones. They are read once.
const std::vector<Line>& LinesOf(std::u16string_view owner, std::u16string_view kind) {
    static std::mutex mutex;
    static std::map<std::u16string, std::vector<Line>> files;
    const auto path = [&](LANGID language) { return Format(u"\\Windows\\%s.%04X.%s", owner, language, kind); };

    // The lock is held while the files are read, so a second thread waits for the complete list.
    // The reference stays good after it is released, because map entries do not move and a filled
    // one is not changed again. A file that could not be read counts as empty and is not tried
    // again.
    const std::scoped_lock lock(mutex);
    const auto [file, isNew] = files.try_emplace(path(kLanguageUsEnglish));
    if (isNew) {
        if (GetUserDefaultUILanguage() != kLanguageUsEnglish)
            AppendLines(file->second, path(GetUserDefaultUILanguage()));
        AppendLines(file->second, file->first);
    }
    return file->second;
}

const std::u16string& ProgramName() {
    static const std::u16string name = [] {
        const std::u16string file(PathFileName(GetModuleFileNameW()));
        // A name without a dot is kept whole.
        return file.substr(0, file.rfind(u'.'));
    }();
    return name;
}

std::optional<std::u16string> FindText(std::u16string_view owner, UINT id) {
    const auto& lines = LinesOf(owner, u"strings");
    const auto line = std::ranges::find(lines, id, &Line::Number);
    if (line == lines.end())
        return std::nullopt;
    std::u16string text = line->rest;
    for (std::size_t at = 0; (at = text.find(u"\\n", at)) != text.npos;)
        text.replace(at, 2, u"\n");
    return text;
}

/// Takes the lines that are indented further than `indent` from the front of `lines`.
Menu ParseMenu(std::span<const Line>& lines, std::size_t indent, std::size_t depth) {
    Menu menu;
    // The nested call takes an item's children off the shared span, so this loop goes on with the
    // next sibling. At the depth limit the call takes nothing, and lines that are deeper still
    // become items of the last level.
    while (depth < kMaxMenuDepth && !lines.empty() && lines.front().indent > indent && lines.front().word != u"bar") {
        const Line& line = lines.front();
        lines = lines.subspan(1);
        menu.items.push_back({.command = line.Number().value_or(0),
                              .text = line.rest,
                              .isSeparator = line.word == u"-",
                              .menu = ParseMenu(lines, line.indent, depth + 1)});
    }
    return menu;
}

}  // namespace

std::optional<std::u16string> LoadStringW(HINSTANCE, UINT id) {
    return FindText(ProgramName(), id);
}

std::u16string FindResourceW(HINSTANCE, UINT id, std::u16string_view type) {
    return Format(u"\\Windows\\%s.%u.%s", ProgramName(), id, type);
}

std::u16string LoadTextOf(std::u16string_view owner, UINT id) {
    return FindText(owner, id).value_or(u"");
}

std::optional<Menu> LoadBar(UINT id) {
    const auto& lines = LinesOf(ProgramName(), u"menus");
    // The first bar with this id is taken whole: a translated bar is not filled up with items from
    // the English one.
    const auto heading = std::ranges::find_if(
        lines, [&](const Line& line) { return line.word == u"bar" && ParseUnsigned(line.rest) == id; });
    if (heading == lines.end())
        return std::nullopt;
    std::span<const Line> rest(heading + 1, lines.end());
    return ParseMenu(rest, 0, 0);
}
