#pragma once

// What the editor's boxes accept.

#include <string>
#include <string_view>

enum class EntryKind {
    Name,
    Phone,
    LongText,  ///< the address and the note
    LatitudeDegrees,
    LongitudeDegrees,
    MinutesOrSeconds,
    Hundredths,
};

/// The text that a box keeps when it is left. `formerName` takes the place of an empty name.
std::u16string ApplyEntryRule(EntryKind kind, std::u16string_view text, std::u16string_view formerName);

/// The text that a box shows after a character was typed. A full number loses a digit at the end away from the caret.
std::u16string ApplyInputLimit(EntryKind kind, std::u16string_view text, int caret);

/// Whether a box that held `former` comes back from the edit window as it went in. That window hands back only the
/// start of a very long text.
bool IsUntouched(std::u16string_view former, std::u16string_view text);
