/*
 * Finds changes by reading every watched value again and comparing it with the copy from the last
 * read. Add takes the first copy, so only later changes are reported.
 */
#include "phone/RegistryWatches.h"

#include <ranges>

std::optional<RegistryValue> RegistryWatches::Watch::Read() const {
    const auto key = RegOpenKeyExW(root, subKey);
    return key ? RegQueryValueExW(*key, name) : std::nullopt;
}

UINT RegistryWatches::Add(ProcessId process, const std::vector<std::u16string>& texts, const MSG& notice) {
    if (texts.size() != 3)
        return 0;
    Watch watch{process, {texts[0]}, texts[1], texts[2], notice};
    watch.value = watch.Read();
    // Numbers start at 1, which leaves 0 free to mean failure.
    m_watches.emplace(++m_lastNumber, std::move(watch));
    return m_lastNumber;
}

bool RegistryWatches::Remove(ProcessId process, UINT watch) {
    return std::erase_if(m_watches,
                         [&](auto& entry) { return entry.first == watch && entry.second.process == process; });
}

void RegistryWatches::RemoveAll(ProcessId process) {
    std::erase_if(m_watches, [&](const auto& entry) { return entry.second.process == process; });
}

std::vector<MSG> RegistryWatches::TakeChanges() {
    std::vector<MSG> notices;
    for (Watch& watch : m_watches | std::views::values) {
        const auto value = watch.Read();
        // The new value is stored as it is compared, so a change is reported once. A missing value
        // is a state too: deleting one counts as a change and gives a wParam of 0, as any value
        // that is not a DWORD does.
        if (std::exchange(watch.value, value) == value)
            continue;
        const DWORD* number = value ? std::get_if<DWORD>(&*value) : nullptr;
        notices.push_back(watch.notice);
        notices.back().wParam = number ? *number : 0;
    }
    return notices;
}
