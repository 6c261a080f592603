#pragma once

// What the phone draws itself: the title bar and the idle screen.

#include <string>

#include "platform/windows/Chrome.h"
#include "platform/windows/Display.h"

inline constexpr RECT kTitleBar{0, 0, kScreenWidth, kBarHeight};
inline constexpr RECT kDoneButton{kScreenWidth - 44, 0, kScreenWidth, kBarHeight};
inline constexpr RECT kJournalButton = RECT::At(40, 208, 160, 44);

enum class ButtonState { Absent, Disabled, Ready, Pressed };

struct TitleBar {
    std::u16string title;
    DoneButton button = SHDB_HIDE;
    ButtonState buttonState = ButtonState::Absent;
    bool busy = false;
    bool operator==(const TitleBar&) const = default;
};

void DrawTitleBar(HDC screen, const TitleBar& bar);

/// With the blank rows that a soft-key bar may cover.
void DrawIdleScreen(HDC screen, ButtonState button);
