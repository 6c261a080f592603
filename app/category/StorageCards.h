#pragma once

#include <string>
#include <vector>

/// The root folders of up to three mounted storage cards, without a backslash, in the order of their names.
std::vector<std::u16string> RefreshFlashCardInfo();
