/*
 * Keeps one multimap entry for each hold, so a name exists as long as some process has an entry
 * for it. Registered messages are kept apart in a map that only grows, because its size supplies
 * the next number.
 */
#include "phone/NameTable.h"

#include "platform/base/Text.h"

using namespace wire;

namespace {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr std::size_t kMaxRegisteredMessages = 0x4000;

bool IsName(std::u16string_view name) {
    return !name.empty() && name.size() < MAX_PATH;
}

}  // namespace

HoldResult NameTable::Hold(ProcessId process, UINT kind, const std::u16string& name) {
    if (kind > EventObject || !IsName(name))
        return NotHeld;
    const bool existed = m_holds.contains({kind, name});
    // A process that holds a name twice has two entries and must release it twice, unless
    // ReleaseAll clears them.
    m_holds.emplace(Key(kind, name), process);
    return existed ? Existed : Created;
}

bool NameTable::Release(ProcessId process, UINT kind, const std::u16string& name) {
    const auto [first, last] = m_holds.equal_range({kind, name});
    const auto hold = std::find_if(first, last, [&](const auto& entry) { return entry.second == process; });
    if (hold == last)
        return false;
    m_holds.erase(hold);
    return true;
}

void NameTable::ReleaseAll(ProcessId process) {
    std::erase_if(m_holds, [&](const auto& entry) { return entry.second == process; });
}

std::set<ProcessId> NameTable::EventHolders(const std::u16string& name) const {
    std::set<ProcessId> holders;
    for (auto [hold, last] = m_holds.equal_range({EventObject, name}); hold != last; ++hold)
        holders.insert(hold->second);
    return holders;
}

UINT NameTable::RegisterMessage(std::u16string_view name) {
    const std::u16string folded = FoldCase(name);
    if (!IsName(name) || (m_messages.size() == kMaxRegisteredMessages && !m_messages.contains(folded)))
        return 0;
    // The first name gets 0xC000, the second 0xC001, and the limit of 0x4000 names ends at 0xFFFF.
    // A known name, in whatever case, keeps its number because emplace leaves the old entry alone.
    return m_messages.emplace(folded, kFirstRegisteredMessage + m_messages.size()).first->second;
}
