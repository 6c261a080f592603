#pragma once

// Where the phone meets the machine that it runs on. For the layer, the phone program and tests; the system's own
// programs and libraries never include this.

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Processes.h"

namespace host {

/// The phone's "\": $VESTIGA_ROOT, made on first use.
std::filesystem::path Root();

/// A folder of the root that the phone's programs cannot see, for the registry, locks and sockets.
std::filesystem::path StateFolder();

/// The folder that holds bin/, lib/ and image/.
std::filesystem::path InstallFolder();

/// The read-only image: $VESTIGA_IMAGE, or the one that was built.
std::filesystem::path Image();

/// The host file or folder that a phone path names, in the root, the image or the card.
std::optional<std::filesystem::path> PathForReading(std::u16string_view path);

/// Where a file of that phone path is written. Nothing when its folder does not exist.
std::optional<std::filesystem::path> PathForWriting(std::u16string_view path);

/// Sets the last error from errno.
void SetLastErrorFromErrno();

/// A file in the state folder that is written and closed after every change of the registry.
std::filesystem::path RegistryStamp();

/// Starts a host program, found on PATH, without a shell.
std::optional<Process> Launch(const std::vector<std::string>& arguments);

/// Hands an address such as "geo:48.1,11.5" or "tel:123" to the desktop.
bool OpenAddress(const std::string& address);

/// Makes ticks, waits and timers run this many times faster, here and in programs started from now on. The calendar
/// keeps its pace.
void SetClockSpeed(double factor);

/// How long that many of the phone's milliseconds really take.
std::chrono::nanoseconds RealDuration(DWORD milliseconds);

/// A microphone in place of the host's, for this process and the programs that it starts from now on, as unkind as a
/// sound server that hands sound over late. From the moment that it listens it hears the raw 16-bit samples of
/// `sound`, and silence after them. It hands them over on a thread of its own, in bursts of `burst` milliseconds,
/// each only once its last sample has been said by the layer's clock, and closing it waits for its next burst.
struct StandInMicrophone {
    std::filesystem::path sound;
    DWORD burst;
};

/// Nothing gives back the host's microphone.
void UseStandInMicrophone(const std::optional<StandInMicrophone>& microphone);

/// When a stand-in microphone last began to listen, by the layer's clock, in whichever process it ran.
std::optional<DWORD> StandInMicrophoneListensSince();

/// Lets only that many more threads of this process start; the ones after them fail as on a machine that has run out of
/// threads. With nothing, all may start again.
void LimitThreadStarts(std::optional<int> count);

}  // namespace host
