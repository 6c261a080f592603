#pragma once

#include "platform/shell/Resources.h"

/// The numbers in Shell.0409.strings. Those of the buttons are their commands.
enum class ShellText : UINT { Cancel = 2, Select = 10, PickerTitle, PickerSearching, PickerEmpty };

inline std::u16string LoadShellText(ShellText text) {
    return LoadTextOf(u"Shell", UINT(text));
}
