#pragma once

#include <map>

#include "phone/Outside.h"
#include "platform/base/Registry.h"

/// The registry values that windows want to hear about.
class RegistryWatches {
public:
    /// The watch's number; 0 when the texts are not a root, a key and a value's name.
    UINT Add(ProcessId process, const std::vector<std::u16string>& texts, const MSG& notice);
    bool Remove(ProcessId process, UINT watch);
    void RemoveAll(ProcessId process);

    /// The messages for the values that have changed since they were last read.
    std::vector<MSG> TakeChanges();

private:
    struct Watch {
        ProcessId process;
        HKEY root;
        std::u16string subKey;
        std::u16string name;
        MSG notice;
        std::optional<RegistryValue> value;

        std::optional<RegistryValue> Read() const;
    };

    std::map<UINT, Watch> m_watches;
    UINT m_lastNumber = 0;
};
