#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Types.h"

struct MenuItem;

/// The keys of a bar, or the items of a menu.
struct Menu {
    /// The item with that command, here or in a sub-menu.
    MenuItem* Find(UINT command);

    /// Whether the user could get at the command and choose it.
    bool Offers(UINT command) const;

    std::vector<MenuItem> items;
};

struct MenuItem {
    bool HasMenu() const { return !menu.items.empty(); }
    bool CanBeChosen() const { return enabled && !isSeparator; }

    UINT command = 0;
    std::u16string text;
    bool isSeparator = false;
    bool enabled = true;
    bool marked = false;
    Menu menu;
};

/// The keys of the program's bar of that number.
std::optional<Menu> LoadBar(UINT id);
