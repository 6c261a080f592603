#pragma once

#include <array>

#include "platform/camera/CameraDriver.h"
#include "platform/shell/MenuBar.h"

inline constexpr UINT IDM_CAPTURE = 4021;
inline constexpr UINT IDM_LEAVE_REVIEW = 4023;
inline constexpr UINT IDM_CLOSE = 7000;
inline constexpr UINT IDM_CANCEL = 15501;

/// Five menu items with consecutive commands, of which one is marked.
struct MenuChoice {
    UINT first;
    std::array<DWORD, 5> values;
    UINT initial;

    constexpr UINT Last() const { return first + UINT(values.size()) - 1; }
    constexpr bool Has(UINT command) const { return command >= first && command <= Last(); }
    constexpr DWORD ValueOf(UINT command) const { return values[command - first]; }
};

inline constexpr MenuChoice kExposureChoice{15503, {9, 7, 5, 3, 1}, 15505};
inline constexpr MenuChoice kWhiteBalanceChoice{
    15508,
    {kWhiteBalanceAuto, kWhiteBalanceDaylight, kWhiteBalanceNight, kWhiteBalanceIncandescent, kWhiteBalanceFluorescent},
    15508};

/// The camera window's soft keys.
class CameraMenu {
public:
    bool Create(HWND window);

    HWND Bar() const { return m_bar; }
    void Mark(const MenuChoice& choice, UINT command) {
        CheckMenuRadioItem(m_menu, choice.first, choice.Last(), command);
    }

private:
    HWND m_bar{};
    HMENU m_menu = nullptr;
};
