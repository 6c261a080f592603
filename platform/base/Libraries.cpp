#include "platform/base/Libraries.h"

#include <mutex>
#include <vector>

#include <dlfcn.h>

#include "platform/base/Errors.h"
#include "platform/base/Format.h"
#include "platform/base/Lasting.h"
#include "platform/base/Volumes.h"

namespace {

struct Entries {
    std::recursive_mutex mutex;
    std::vector<LibraryEntry*> all;
};

std::optional<std::filesystem::path> FindLibrary(std::u16string_view name) {
    if (auto file = host::FindModuleFile(name))
        return file;
    const std::optional<std::u16string_view> stem = host::SystemModuleName(name, u".dll");
    return stem ? host::FindInstalled("lib", Format(u"lib%s.so", *stem)) : std::nullopt;
}

void* FindSymbol(HMODULE module, const char* name) {
    void* address = module ? dlsym(module, name) : nullptr;
    if (!address)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return address;
}

}  // namespace

HMODULE LoadLibraryW(std::u16string_view name) {
    const std::optional<std::filesystem::path> file = FindLibrary(name);
    void* library = file ? dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!library)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return static_cast<HMODULE>(library);
}

bool FreeLibrary(HMODULE module) {
    return module && dlclose(module) == 0;
}

void* GetProcAddressW(HMODULE module, std::u16string_view name) {
    return FindSymbol(module, ToUtf8(name).c_str());
}

void* GetProcAddressW(HMODULE module, int ordinal) {
    const auto* row = static_cast<const OrdinalExport*>(FindSymbol(module, "OrdinalTable"));
    for (; row && row->name; ++row) {
        if (row->ordinal == ordinal)
            return FindSymbol(module, row->name);
    }
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

void PinLibrary(const void* address) {
    if (Dl_info library; dladdr(address, &library))
        dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

LibraryEntry::LibraryEntry(Function& dllMain) : m_dllMain(dllMain) {
    Dl_info library{};
    dladdr(reinterpret_cast<void*>(&dllMain), &library);
    m_module = static_cast<HMODULE>(library.dli_fbase);

    Entries& entries = Lasting<Entries>();
    const std::scoped_lock lock(entries.mutex);
    entries.all.push_back(this);
    Tell(DLL_PROCESS_ATTACH);
}

LibraryEntry::~LibraryEntry() {
    Entries& entries = Lasting<Entries>();
    const std::scoped_lock lock(entries.mutex);
    std::erase(entries.all, this);
    Tell(DLL_PROCESS_DETACH);
}

void LibraryEntry::TellAll(DllReason reason) {
    Entries& entries = Lasting<Entries>();
    const std::scoped_lock lock(entries.mutex);
    for (LibraryEntry* entry : entries.all)
        entry->Tell(reason);
}

void LibraryEntry::Tell(DllReason reason) {
    m_dllMain(m_module, reason, nullptr);
}
