#pragma once

// Finding and starting the TomTom program. Results are 0 or one of the negative codes here.

#include <optional>
#include <string>

#include "navplugins/tomtom/SdkChannel.h"
#include "platform/windows/Windows.h"

inline constexpr WCHAR kTomTomWindowClass[] = u"MunichWinClass";
inline constexpr WCHAR kTomTomUsualPath[] = u"\\Program Files\\Navigator\\TomTom Navigator.exe";

inline constexpr int kTomTomNotSent = -1;
inline constexpr int kTomTomNoReply = -2;
inline constexpr int kTomTomAbsent = -5;

/// At the usual path, else anywhere on the phone and its card.
std::optional<std::u16string> FindTomTomExe();

int StartTomTomHidden();
int StartTomTomVisible(CSdkChannel& channel);
int BringTomTomToFront();
