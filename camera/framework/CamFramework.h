#pragma once

#include <array>

#include "camera/framework/CCamError.h"
#include "platform/windows/Messages.h"

/// Once, before any window. A caption id of 0 leaves the boxes without a caption.
void InitCamFramework(HINSTANCE resources, UINT captionId);

/// Empty when there is no such text.
std::u16string LoadCamString(UINT id);

struct ErrorBoxDetails {
    std::array<DWORD, 3> numbers{};  ///< shown when the first is not 0
    const CCamError* error = nullptr;
};

/// The two texts, one under the other, are the format for `arguments`. Answers as the message box does.
int ShowErrorBox(HWND window, UINT id, UINT secondId, UINT style, const ErrorBoxDetails& details = {},
                 FormatArguments arguments = {});
