#pragma once

#include <string>
#include <vector>

/// A call of xdg-open or xdg-email: the program's name, then its arguments.
using HostRequest = std::vector<std::string>;

/// Waits for the oldest call that was not yet taken. Empty when none comes.
HostRequest NextHostRequest();

/// Whether such a call is waiting now.
bool HasHostRequest();

/// Puts the recorders first on PATH. The sandbox does this.
void InstallHostRecorders();
