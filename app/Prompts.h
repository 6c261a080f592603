#pragma once

// What the screens ask and tell the user outside their own controls.

#include <string_view>

#include "app/ResourceIds.h"
#include "platform/windows/Messages.h"

enum class DefaultAnswer { Yes, No };

/// True for yes.
bool AskYesNo(HWND owner, std::u16string_view question, TextId caption = IDS_TITLE,
              DefaultAnswer byDefault = DefaultAnswer::Yes);

void ShowWarning(HWND owner, std::u16string_view text, TextId caption = IDS_TITLE);
void ShowInformation(HWND owner, std::u16string_view text, TextId caption);
void ShowRecordLimitWarning(HWND owner);

/// Shows nothing on a phone without the maker's About library.
void ShowAboutBox(HWND owner);

/// Opens the help page at one of its anchors.
void ShowHelp(std::u16string_view anchor);
