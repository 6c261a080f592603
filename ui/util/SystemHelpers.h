#pragma once

#include <string>

#include "platform/windows/Messages.h"

/// One of the program's texts in the user's language; empty when there is none with that number.
std::u16string LoadText(UINT id);

/// Dismisses the dialogs that a window owns, also those of another process.
void CloseOwnedDialogs(HWND owner);

/// Asks the shell, for up to three seconds, to make that much memory free.
bool FreeProgramMemory(DWORD kibibytes);

/// True on a phone without a touch screen.
bool IsSmartphone();
