#pragma once

#include <deque>

#include "phone/Compositor.h"
#include "phone/InputRouter.h"
#include "phone/Members.h"
#include "phone/NameTable.h"
#include "phone/RegistryWatches.h"
#include "phone/Shutdown.h"

/// The phone itself: it takes what its clients send, whatever that is, and never waits for any of them.
class Switchboard {
public:
    /// Throws std::system_error when there is no memory for the screen.
    explicit Switchboard(Outside& outside);

    void Receive(const Client& client, std::span<const std::byte> bytes);
    void Disconnect(const Client& client);
    void OnRegistryChanged();
    void Stop();

    /// Does what is due: the next frame, the next step of stopping. Answers when to call again even if nothing
    /// happens, or nothing when the phone has stopped.
    std::optional<wire::Clock::time_point> Advance();

private:
    /// A request whose reply is owed.
    struct Caller {
        Client client;
        DWORD serial;
    };
    struct PendingChoice {
        Caller caller;
        Client receiver;
    };

    /// Nothing when the reply comes later.
    using Reply = std::optional<wire::Packet>;
    static wire::Packet Result(LRESULT result, wire::Bytes data = {}) {
        return {.lParam = result, .data = std::move(data)};
    }

    void Serve(const Client& client, const wire::Packet& request);
    void Answer(const Caller& caller, wire::Packet reply);
    Reply Handle(const Client& client, const wire::Packet& request);
    Reply HandleInput(const Client& client, const wire::Packet& request);
    wire::Packet HandleForMember(const Client& client, Member& member, const wire::Packet& request);
    wire::Packet HandleForWindow(const Client& client, TopWindow& window, const wire::Packet& request);
    bool ChangeOwnWindow(TopWindow& window, const wire::Packet& request);

    wire::Packet Join(const Client& client, const wire::Packet& request);
    wire::Packet Create(const Client& client, const wire::Packet& request);
    bool Post(const MSG& message);
    void OfferChoice(const Caller& caller, const TopWindow& window, WPARAM command);
    void PassReplyOn(const Client& client, const wire::Packet& reply);
    void SetEvent(ProcessId setter, const wire::Packet& request);
    void ReleaseHeldInput();
    void OpenJournal();
    std::optional<ProcessId> MemberThat(bool Member::*does) const;
    Compositor::Scene CurrentScene();
    const wire::Frame& UpdateDisplay();

    Outside& m_outside;
    const std::shared_ptr<host::Descriptor> m_screenFile;
    const std::shared_ptr<wire::ScreenMemory> m_screen;
    Members m_members;
    Desktop m_desktop;
    InputRouter m_input;
    std::unique_ptr<Compositor> m_compositor;
    NameTable m_names;
    RegistryWatches m_watches;
    std::optional<Shutdown> m_shutdown;

    std::map<DWORD, PendingChoice> m_choices;
    DWORD m_lastSerial = 0;
    std::deque<std::pair<Client, wire::Packet>> m_heldInput;

    bool m_displayIsStale = true;
    wire::Clock::time_point m_nextFrame;
};
