#pragma once

// An import unpacks each record's files into the temporary folder, which other programs use too, and they stay there
// no longer than the import needs them, also when its process dies. Before a copy is made, a mark in the waiting
// folder names it; the mark goes after the copy. While an import runs, its process shares a lock on that folder, which
// ends with the process. An open that can have the folder alone thus knows that no import runs, and that what the marks
// name was left by one that died.

#include <string>
#include <string_view>

#include "platform/base/FolderLock.h"

/// Held from the beginning of an import to its end, while it may hold copies.
FolderLock ClaimForImport();

/// Marks the copy that is about to be made in the temporary folder under that name. The mark's path, or empty on
/// failure. Deleting it is the caller's, once the copy is gone.
std::u16string MarkUnpacked(std::u16string_view name);

/// Whether a file of the waiting folder is such a mark, which only ClearUnpackedCopies removes.
bool IsMarkOfUnpackedCopy(std::u16string_view name);

/// While no import runs: deletes what imports that died left unpacked or held, and their marks. For the store's open.
void ClearUnpackedCopies();
