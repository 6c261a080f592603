#pragma once

#include "phone/standins/MapPosition.h"
#include "platform/windows/Messages.h"

/// Asks for a latitude and a longitude, until they name a place or the user gives up.
std::optional<MapPosition> AskForPosition(HWND owner, std::optional<MapPosition> start);
