#pragma once

#include "platform/base/Types.h"

/// What a program that links platform_entry defines. It is called once the process has joined the phone.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPCWSTR commandLine, int show);
