// Uses the engine in a process whose disk calls can be made to go wrong.
//
//   engine_on_failing_disk kill|full|flush N   a life of a store, with the fault at the Nth chance for it;
//                                              prints "." for each step that the engine confirms, "!" at the fault,
//                                              and at the end the import's fault when it has one
//   engine_on_failing_disk pause N             the same life, stopped at its Nth write into the temporary folder
//                                              until it is told to go on
//   engine_on_failing_disk kill N edit         in the caller's store of two places, changes the first, then the
//                                              second, then deletes the first, with the kill at the Nth chance;
//                                              prints "." for each step that the engine confirms
//   engine_on_failing_disk init|impatient      opens the store and adds a record; prints "waiting" at a lock

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/VestigaMgr.h"
#include "engine/tests/TestTimes.h"

namespace {

std::string_view g_mode;
int g_chancesLeft = -1;

void Say(std::string_view text) {
    syscall(SYS_write, STDOUT_FILENO, text.data(), text.size());
}

enum class Call { Write, Flush, Rename };

/// Whether the file is in the temporary folder, where an import unpacks.
bool IsUnpacked(int descriptor) {
    std::error_code ignored;
    const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ignored);
    return file.parent_path().filename() == "Temp";
}

/// Whether this call fails. A full disk stays full; a flush fails once.
bool Fails(Call call, int descriptor = -1) {
    // Of a run of writes to one file, the first two stand for all.
    static int lastDescriptor, writesInRun;
    writesInRun = call == Call::Write && descriptor == lastDescriptor ? writesInRun + 1 : 1;
    lastDescriptor = descriptor;

    // Each copy that an import unpacks here is one write long.
    const bool pauses = g_mode == "pause" && call == Call::Write && IsUnpacked(descriptor);
    const bool concerned =
        g_mode == "kill" || (g_mode == "full" && call == Call::Write) || (g_mode == "flush" && call == Call::Flush);
    const bool strikes = (pauses || (concerned && writesInRun <= 2)) && g_chancesLeft > 0 && --g_chancesLeft == 0;
    if (strikes)
        Say("!");
    if (strikes && g_mode == "kill")
        raise(SIGKILL);
    if (strikes && g_mode == "pause")
        raise(SIGSTOP);
    const bool fails = (strikes && g_mode != "pause") || (concerned && g_mode == "full" && g_chancesLeft == 0);
    if (fails)
        errno = call == Call::Write ? ENOSPC : EIO;
    return fails;
}

CVestigaItem Item(UINT uid, LPCWSTR name, std::uint64_t time, LPCWSTR photo = u"", LPCWSTR voice = u"") {
    return {uid, {.createTime = TimeAfter(time), .name = name, .thumbnailPath = photo, .voicePath = voice}};
}

bool LiveALife(CVestigaMgr& manager) {
    CVestigaItem a = Item(0, u"A", 1, u"\\a.jpg", u"\\a.amr");
    CVestigaItem b = Item(0, u"B", 2, u"\\b.jpg");
    int allowed = 0;
    DWORD uid = 0;
    const std::function<bool()> steps[] = {
        [&] { return manager.Init(); },
        [&] { return manager.InsertItem(&a) == VG_OK; },
        [&] { return manager.InsertItem(&b) == VG_OK; },
        [&] {
            CVestigaItem changed = Item(a.GetUID(), u"A2", 1, u"\\a2.jpg", CVestigaMgr::kRemoveFile);
            return manager.UpdateItem(&changed) == VG_OK;
        },
        [&] {
            return manager.BeginImport(u"\\b2 and c.vdb", allowed) == 2 &&
                   manager.FetchImportRecord(0, uid) == VG_ALREADY_EXIST && manager.CommitImportRecord(0) == VG_OK;
        },
        [&] { return manager.FetchImportRecord(1, uid) == VG_OK && manager.EndImport() == VG_OK; },
        [&] { return manager.deletItemByOID(a.GetUID(), true) == VG_OK; },
        [&] { return manager.DeleteAllItems() == VG_OK; },
    };
    for (const auto& step : steps) {
        if (!step())
            return false;
        Say(".");
    }
    return true;
}

/// The oldest place gets a new photo and loses its note, the next loses its photo and gets a note, and the first goes.
bool ChangeTwoPlaces(CVestigaMgr& manager) {
    if (manager.SetSortOrder(VG_SORT_OLDEST_FIRST) != VG_OK || manager.GetCount() != 2)
        return false;
    const UINT first = manager.GetItem(0)->GetUID(), second = manager.GetItem(1)->GetUID();
    CVestigaItem changes[] = {Item(first, u"A2", 1, u"\\a2.jpg", CVestigaMgr::kRemoveFile),
                              Item(second, u"B2", 2, CVestigaMgr::kRemoveFile, u"\\b2.amr")};
    for (CVestigaItem& change : changes) {
        if (manager.UpdateItem(&change) != VG_OK)
            return false;
        Say(".");
    }
    if (manager.deletItemByOID(first, true) != VG_OK)
        return false;
    Say(".");
    return true;
}

}  // namespace

// These take the place of the C library's, for the engine and for SQLite alike.
extern "C" {

ssize_t write(int descriptor, const void* data, size_t size) {
    return descriptor > STDERR_FILENO && Fails(Call::Write, descriptor) ? -1
                                                                        : syscall(SYS_write, descriptor, data, size);
}

ssize_t pwrite64(int descriptor, const void* data, size_t size, off64_t offset) {
    return Fails(Call::Write, descriptor) ? -1 : syscall(SYS_pwrite64, descriptor, data, size, offset);
}

// What was written outlives a killed process without any flush.
int fsync(int) {
    return Fails(Call::Flush) ? -1 : 0;
}

int fdatasync(int descriptor) {
    return fsync(descriptor);
}

int rename(const char* from, const char* to) noexcept {
    Fails(Call::Rename);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int unlink(const char* path) noexcept {
    Fails(Call::Rename);
    return unlinkat(AT_FDCWD, path, 0);
}

int usleep(useconds_t microseconds) {
    Say("waiting\n");
    const timespec pause{0, g_mode == "impatient" ? 0 : microseconds * 1000L};
    return nanosleep(&pause, nullptr);
}
}

int main(int argc, char** argv) {
    g_mode = argv[1];
    CVestigaMgr manager;
    if (argc > 3) {
        const bool opened = manager.Init();
        g_chancesLeft = std::stoi(argv[2]);
        return !(opened && ChangeTwoPlaces(manager));
    }
    if (argc > 2) {
        g_chancesLeft = std::stoi(argv[2]);
        const bool lived = LiveALife(manager);
        g_mode = {};
        const char* const faults[] = {"", " damaged file", " full disk", " other fault"};
        Say(faults[static_cast<int>(manager.GetImportFault())]);
        return !lived;
    }
    CVestigaItem item = Item(0, u"started", std::uint64_t(getpid()) + 1);
    return !(manager.Init() && manager.InsertItem(&item) == VG_OK);
}
