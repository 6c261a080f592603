#pragma once

// Every test runs in a process of its own, inside a Sandbox. Nothing here needs GoogleTest; benchmarks use it too.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

/// A temporary folder with a fresh root in it, which $VESTIGA_ROOT names from now on. The desktop is out of reach:
/// there is no display, camera or sound device, and xdg-open and xdg-email only record (see HostRequests.h).
class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    ~Sandbox();
};

/// A host path in the sandbox, outside the root.
std::filesystem::path ScratchPath(std::string_view name);

/// Waits for a condition. The limit is only there to end a test that has failed.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60));

/// Files by their phone path. Writing makes the folders; a missing file reads as empty.
void WritePhoneFile(std::u16string_view path, std::string_view bytes);
std::string ReadPhoneFile(std::u16string_view path);
std::filesystem::path HostPath(std::u16string_view path);

void WriteHostFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadHostFile(const std::filesystem::path& path);

/// A program in bin/, and a program or library made by vestiga_test_peer.
std::filesystem::path SystemProgram(std::string_view name);
std::filesystem::path TestPeer(std::string_view name);

/// Copies a host file onto the phone. In \Windows it takes the place of the system's program or library of that name.
void InstallOnPhone(const std::filesystem::path& file, std::u16string_view path);

/// Signals the program of that name that runs on this sandbox's root, and no other. False when there is none.
bool SignalPhoneProgram(std::string_view name, int signal);

/// From now on the image lacks this file, also for programs started later.
void RemoveFromImage(std::u16string_view path);

/// Collects this process's debug output while it lives.
class DebugOutput {
public:
    DebugOutput();
    DebugOutput(const DebugOutput&) = delete;
    ~DebugOutput();

    std::string Text() const;
    bool Has(std::string_view text) const { return Text().find(text) != std::string::npos; }

private:
    std::filesystem::path m_file;
    int m_original;
};
