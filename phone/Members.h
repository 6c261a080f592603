#pragma once

#include <map>

#include "phone/Outside.h"

/// A process that has joined the phone. What it has switched on ends with it.
struct Member {
    Client lifeline;
    std::u16string name;
    wire::Role role = wire::Guest;
    bool isBusy = false;
    bool holdsInput = false;
    bool showsShadow = false;
    bool showsOverlay = false;
};

using Members = std::map<ProcessId, Member>;

inline constexpr WCHAR kJournalProgram[] = u"VelmoVestiga.exe";
