#include "platform/shell/Menu.h"

#include <algorithm>

#include "platform/shell/MenuBar.h"

namespace {

MenuItem* ItemAt(HMENU menu, UINT item, MenuAddress address) {
    if (!menu)
        return nullptr;
    if (address == MF_BYCOMMAND)
        return menu->Find(item);
    return item < menu->items.size() ? &menu->items[item] : nullptr;
}

void MarkOneOf(Menu& menu, UINT first, UINT last, UINT command) {
    for (MenuItem& item : menu.items) {
        if (item.command >= first && item.command <= last)
            item.marked = item.command == command;
        MarkOneOf(item.menu, first, last, command);
    }
}

}  // namespace

MenuItem* Menu::Find(UINT command) {
    for (MenuItem& item : items) {
        if (item.command == command && command != 0)
            return &item;
        if (MenuItem* found = item.menu.Find(command))
            return found;
    }
    return nullptr;
}

bool Menu::Offers(UINT command) const {
    return std::ranges::any_of(items, [&](const MenuItem& item) {
        return item.CanBeChosen() && (item.HasMenu() ? item.menu.Offers(command) : item.command == command);
    });
}

bool EnableMenuItem(HMENU menu, UINT item, MenuAddress address, bool enable) {
    MenuItem* found = ItemAt(menu, item, address);
    if (found)
        found->enabled = enable;
    return found;
}

bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT command) {
    if (command < first || command > last || !ItemAt(menu, command, MF_BYCOMMAND))
        return false;
    MarkOneOf(*menu, first, last, command);
    return true;
}
