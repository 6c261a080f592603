/*
 * Keeps the registered window classes in one map behind a mutex, keyed by the case-folded name, so
 * that registering, looking up and removing a class agree whatever case the caller writes.
 */
#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/base/Lasting.h"
#include "platform/base/Text.h"
#include "platform/windows/Windows.h"

namespace {

struct Classes {
    std::mutex mutex;
    std::map<std::u16string, WNDCLASS> byFoldedName;
};

}  // namespace

bool RegisterClassW(const WNDCLASS& windowClass) {
    auto& [mutex, classes] = Lasting<Classes>();
    const std::lock_guard lock(mutex);
    // emplace leaves an entry that is already there untouched, so a second registration under the
    // same folded name fails and the first class stays.
    const bool isNew = classes.emplace(FoldCase(windowClass.lpszClassName), windowClass).second;
    if (!isNew)
        SetLastError(ERROR_ALREADY_EXISTS);
    return isNew;
}

bool UnregisterClassW(std::u16string_view name) {
    auto& [mutex, classes] = Lasting<Classes>();
    const std::lock_guard lock(mutex);
    return classes.erase(FoldCase(name)) > 0;
}

std::optional<WNDCLASS> GetClassInfoW(std::u16string_view name) {
    auto& [mutex, classes] = Lasting<Classes>();
    const std::lock_guard lock(mutex);
    const auto found = classes.find(FoldCase(name));
    return found == classes.end() ? std::nullopt : std::optional(found->second);
}
