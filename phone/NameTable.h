#pragma once

#include <map>
#include <set>

#include "phone/Outside.h"

/// The named mutexes and events with the processes that hold them, and the registered messages.
class NameTable {
public:
    wire::HoldResult Hold(ProcessId process, UINT kind, const std::u16string& name);
    bool Release(ProcessId process, UINT kind, const std::u16string& name);
    void ReleaseAll(ProcessId process);
    std::set<ProcessId> EventHolders(const std::u16string& name) const;

    /// 0 for an empty name, and when the numbers have run out.
    UINT RegisterMessage(std::u16string_view name);

private:
    using Key = std::pair<UINT, std::u16string>;

    std::multimap<Key, ProcessId> m_holds;
    std::map<std::u16string, UINT> m_messages;
};
