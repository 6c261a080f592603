#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/Types.h"

/// Loads the file of that path, or of that name in \Windows. Without such a file "X.dll" is the system's libX.so.
HMODULE LoadLibraryW(std::u16string_view name);
bool FreeLibrary(HMODULE module);

void* GetProcAddressW(HMODULE module, std::u16string_view name);
void* GetProcAddressW(HMODULE module, int ordinal);

template <typename Function>
Function* GetProcAddressAs(HMODULE module, auto nameOrOrdinal) {
    return reinterpret_cast<Function*>(GetProcAddressW(module, nameOrOrdinal));
}

/// A library that is bound by number exports `OrdinalTable`, an array of these that ends with an empty one.
struct OrdinalExport {
    int ordinal;
    const char* name;
};

/// Keeps the library that holds this address loaded for good: for one that has had to abandon a thread.
void PinLibrary(const void* address);

enum DllReason : DWORD { DLL_PROCESS_DETACH, DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH };

/// A library's static object of this class has its DllMain told of loading, unloading and every Thread.
class LibraryEntry {
public:
    using Function = BOOL(HMODULE module, DWORD reason, void* reserved);

    explicit LibraryEntry(Function& dllMain);
    LibraryEntry(const LibraryEntry&) = delete;
    ~LibraryEntry();

    static void TellAll(DllReason reason);

private:
    void Tell(DllReason reason);

    Function& m_dllMain;
    HMODULE m_module;
};
