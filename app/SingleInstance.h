#pragma once

#include <optional>
#include <string>

#include "platform/windows/NamedObjects.h"

/// Holds one of the two.
struct Instance {
    NamedMutex mutex;      ///< this process is the first, for as long as it keeps this
    HWND runningWindow{};  ///< the main window of the one that came first
};

/// Nothing when another instance exists but shows no window within a few seconds.
std::optional<Instance> FindInstance(const std::u16string& className, const std::u16string& windowName);

/// Leaves this start's task to the running instance.
void ForwardCommandLine(HWND runningWindow, LPCWSTR commandLine);
