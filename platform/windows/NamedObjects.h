#pragma once

// Objects that processes find by name. Each exists while any process holds it.

#include <memory>
#include <string_view>

#include "platform/base/Registry.h"
#include "platform/base/Threads.h"
#include "platform/windows/Messages.h"

/// Nobody waits on a named mutex: it only tells a program whether it is the first.
class NamedMutex {
public:
    NamedMutex() = default;
    explicit NamedMutex(std::u16string_view name);

    /// False when it could not be made.
    explicit operator bool() const { return m_hold != nullptr; }
    bool AlreadyExisted() const { return m_alreadyExisted; }

private:
    std::shared_ptr<void> m_hold;
    bool m_alreadyExisted = false;
};

/// An auto-reset event, not set at first. Any thread may use it.
class NamedEvent {
public:
    NamedEvent() = default;
    explicit NamedEvent(std::u16string_view name);

    /// False when it could not be made.
    explicit operator bool() const { return m_shared != nullptr; }
    bool AlreadyExisted() const { return m_alreadyExisted; }

    /// Wakes one waiter in each process that holds the event.
    void Set() const;

    /// What to wait on.
    Event Signal() const;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    bool m_alreadyExisted = false;
};

/// The notification lasts until this is reset or goes.
using RegistryNotification = std::shared_ptr<void>;

/// Posts `message` whenever the value changes, appears or goes, with the new DWORD (else 0) and the user data as its
/// parameters. Null on failure.
RegistryNotification RegistryNotifyWindow(const HKEY& root, std::u16string_view subKey, std::u16string_view name,
                                          HWND window, UINT message, DWORD userData);
