#pragma once

// A program's texts and menus lie in \Windows as <Program>.<language>.strings and .menus, in UTF-8, with the language
// as four hexadecimal digits. What the user's language lacks comes from 0409. Lines that start with "#" are comments.
//
// A text is its number, a blank and its wording, in which \n breaks the line:
//
//     43 Delete this place?
//
// A soft-key bar has up to two keys. Lines indented under a key or an item are its menu; "-" is a separator.
//
//     bar 132
//       32778 Back
//       0 Menu
//         32780 New place
//         -
//         0 Sort by
//           32782 Name

#include <optional>
#include <string>

#include "platform/base/Types.h"

std::optional<std::u16string> LoadStringW(HINSTANCE instance, UINT id);

/// A text of a library, from <owner>.<language>.strings. Empty when there is none.
std::u16string LoadTextOf(std::u16string_view owner, UINT id);

/// Any other resource is a file of its own: this is its path, \Windows\<Program>.<id>.<type>.
std::u16string FindResourceW(HINSTANCE instance, UINT id, std::u16string_view type);
