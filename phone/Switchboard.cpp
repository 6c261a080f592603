/*
 * Takes a client's bytes through Receive, Serve and Handle, which picks the handler; the reply
 * goes out at once, or later if the handler returns nothing. A process has to join before it can
 * do more than send input or replies, take screenshots, stop the phone or ask for the foreground
 * window. Requests that may change the picture mark the display as stale, and Advance draws it
 * when a frame is due. While a member holds input, input waits in a queue. Disconnect clears away
 * what a process leaves behind.
 */
#include "phone/Switchboard.h"

#include <ranges>
#include <system_error>

#include "platform/base/Text.h"
#include "platform/windows/FramePacer.h"

using namespace wire;

namespace {

constexpr std::size_t kMaxHeldInput = 4096;

/// Whether a request may change what is seen. The frequent ones that cannot must not cost a frame.
bool MayShow(Op op) {
    // Lists the exceptions, so an operation missing here costs a frame at worst and never leaves
    // an old picture standing.
    constexpr Op kInvisible[] = {Op::Reply,       Op::OpenLine,      Op::Post,          Op::Describe,  Op::Compose,
                                 Op::ListWindows, Op::GetForeground, Op::ListProcesses, Op::Screenshot};
    return std::ranges::count(kInvisible, op) == 0;
}

}  // namespace

Switchboard::Switchboard(Outside& outside)
    : m_outside(outside),
      m_screenFile(CreateSharedMemory(sizeof(ScreenMemory))),
      m_screen(Map<ScreenMemory>(m_screenFile)),
      m_desktop(outside),
      m_input(m_desktop, [this] { OpenJournal(); }) {
    // Has to come before the compositor, which is given the mapped memory itself.
    if (!m_screen)
        throw std::system_error(errno, std::generic_category(), "no memory for the screen");
    m_compositor = std::make_unique<Compositor>(m_desktop, *m_screen);
}

void Switchboard::Receive(const Client& client, std::span<const std::byte> bytes) {
    // Bytes that cannot be decoded are answered too, with the serial from their header if that
    // much can be read, so that a waiting sender gets its reply.
    if (const auto request = Decode(bytes))
        Serve(client, *request);
    else
        m_outside.Send(client, {.serial = Unpack<Header>(bytes).value_or(Header{}).serial});
    // The request may have been the one that let go of the input.
    ReleaseHeldInput();
}

void Switchboard::Disconnect(const Client& client) {
    const auto member = m_members.find(client.process);
    // A process may have several connections. It counts as gone when the one it joined with
    // closes; the loss of another takes just the windows and choices of that connection.
    const bool processHasGone = member != m_members.end() && member->second.lifeline == client;
    if (processHasGone) {
        m_members.erase(member);
        m_names.ReleaseAll(client.process);
        m_watches.RemoveAll(client.process);
    }
    // No window may outlast its process's entry in m_members: OpenJournal and CurrentScene look
    // the entry up with at(), which throws if it is missing.
    m_desktop.Remove([&](const TopWindow& window) {
        return window.client == client || (processHasGone && window.client.process == client.process);
    });
    // A caller whose receiver has gone gets 0 instead of waiting forever. If the caller itself has
    // gone, its entry is dropped.
    std::erase_if(m_choices, [&](const auto& entry) {
        const auto& [caller, receiver] = entry.second;
        if (receiver == client)
            Answer(caller, Result(0));
        return receiver == client || caller.client == client;
    });
    // The member that has gone may have been holding the input.
    ReleaseHeldInput();
    m_displayIsStale = true;
}

void Switchboard::OnRegistryChanged() {
    for (const MSG& notice : m_watches.TakeChanges())
        Post(notice);
}

void Switchboard::Stop() {
    // A second request must not start the shutdown over, which would forget its progress.
    if (!m_shutdown)
        m_shutdown.emplace(m_desktop, m_members, m_outside);
}

std::optional<Clock::time_point> Switchboard::Advance() {
    // Comes before drawing: once no program is left, there is no further frame.
    if (m_shutdown && !m_shutdown->Advance())
        return std::nullopt;
    if (m_displayIsStale && Clock::now() >= m_nextFrame)
        UpdateDisplay();
    // The earlier of the two counts: with a frame due in 5 ms and a deadline in 2 s, the next call
    // is due in 5 ms. With neither, it is kNever.
    return std::min(m_displayIsStale ? m_nextFrame : kNever, m_shutdown ? m_shutdown->Deadline() : kNever);
}

void Switchboard::Serve(const Client& client, const Packet& request) {
    // Adds to the mark and never clears it, so a request that shows nothing cannot hide an earlier
    // change.
    m_displayIsStale |= MayShow(request.op);
    if (auto reply = Handle(client, request))
        Answer({client, request.serial}, std::move(*reply));
}

void Switchboard::Answer(const Caller& caller, Packet reply) {
    reply.serial = caller.serial;
    // Serial 0 means that the sender expects no reply.
    if (reply.serial != 0)
        m_outside.Send(caller.client, std::move(reply));
}

Switchboard::Reply Switchboard::Handle(const Client& client, const Packet& request) {
    switch (request.op) {
    case Op::Reply:
        PassReplyOn(client, request);
        return std::nullopt;
    case Op::Join:
        return Join(client, request);
    case Op::Pen:
    case Op::Key:
    case Op::Type:
    case Op::Help:
    case Op::Choose:
        return HandleInput(client, request);
    case Op::Screenshot:
        // A window may have drawn whose notice is still on its way.
        m_displayIsStale = true;
        // Draws right away, without waiting for m_nextFrame.
        return Result(true, PackArray(UpdateDisplay()));
    case Op::Stop:
        Stop();
        return Result(true);
    case Op::GetForeground: {
        const TopWindow* window = m_desktop.Foreground();
        return window ? Result(window->handle, PackArray(window->info.className)) : Result(0);
    }
    default:
        // What is left needs a member; a process that has not joined gets 0.
        const auto member = m_members.find(client.process);
        return member == m_members.end() ? Result(0) : HandleForMember(client, member->second, request);
    }
}

Switchboard::Reply Switchboard::HandleInput(const Client& client, const Packet& request) {
    // The reply is owed until ReleaseHeldInput serves the request again. A full queue refuses new
    // input with 0 rather than dropping what came earlier.
    if (MemberThat(&Member::holdsInput)) {
        if (m_heldInput.size() == kMaxHeldInput)
            return Result(0);
        m_heldInput.emplace_back(client, request);
        return std::nullopt;
    }
    switch (request.op) {
    case Op::Pen:
        return Result(m_input.Pen(request.code, PenPosition(request.lParam)));
    case Op::Key:
        return Result(m_input.Key(request.code, request.wParam));
    case Op::Type:
        m_input.Type(UnpackText(request.data));
        return Result(true);
    case Op::Help:
        m_input.Help();
        return Result(true);
    // Choose, the one operation left that Handle passes on. Its result comes from the program that
    // owns the chooser, by way of PassReplyOn.
    default:
        const TopWindow* chooser = m_input.Chooser();
        if (!chooser)
            return Result(0);
        OfferChoice({client, request.serial}, *chooser, request.wParam);
        return std::nullopt;
    }
}

Packet Switchboard::HandleForMember(const Client& client, Member& member, const Packet& request) {
    // Sets one of the member's flags from the request's code, where anything but 0 means on.
    const auto turn = [&](bool& state) {
        state = request.code != 0;
        return Result(true);
    };
    switch (request.op) {
    case Op::ListProcesses: {
        const auto names = m_members | std::views::values | std::views::transform(&Member::name);
        return Result(true, PackTexts({names.begin(), names.end()}));
    }
    case Op::SetBusy:
        return turn(member.isBusy);
    case Op::HoldInput:
        return turn(member.holdsInput);
    case Op::ShowShadow:
        // Taken before the flag turns, on or off. UpdateDisplay shows the shadow as long as some
        // member has the flag set.
        m_compositor->TakeShadowFrame();
        return turn(member.showsShadow);
    case Op::ShowOverlay:
        return turn(member.showsOverlay);
    case Op::Compose:
        // Composes at once if something has changed since the last frame, and otherwise does
        // nothing.
        UpdateDisplay();
        return Result(true);
    // Nothing is left to do, as Serve has already marked the display as stale.
    case Op::Drawn:
        return Result(true);
    case Op::ReserveHandle:
        return Result(m_desktop.NewHandle());
    case Op::Create:
        return Create(client, request);
    case Op::ListWindows:
        return Result(true, PackArray(m_desktop.Handles()));
    case Op::WindowAt: {
        const auto point = Unpack<POINT>(request.data);
        const TopWindow* window = point ? m_desktop.LayerAt(*point) : nullptr;
        return Result(window ? window->handle : HWND{});
    }
    case Op::RegisterMessage:
        return Result(m_names.RegisterMessage(UnpackText(request.data)));
    case Op::Hold:
        return Result(m_names.Hold(client.process, request.code, UnpackText(request.data)));
    case Op::Release:
        return Result(m_names.Release(client.process, request.code, UnpackText(request.data)));
    case Op::SetEvent:
        SetEvent(client.process, request);
        return Result(true);
    case Op::UnwatchRegistry:
        return Result(m_watches.Remove(client.process, request.code));
    default:
        // For SetForeground, the lowest bit of the handle is a flag and must go before the search:
        // 0x1235 finds window 0x1234. HandleForWindow reads the flag from the request.
        TopWindow* window =
            m_desktop.Find(HWND(request.op == Op::SetForeground ? request.window & ~1 : request.window));
        return window ? HandleForWindow(client, *window, request) : Result(0);
    }
}

Packet Switchboard::Join(const Client& client, const Packet& request) {
    const std::u16string name = UnpackText(request.data);
    // The entry is made last, so a refused request leaves none. A process that has already joined
    // is refused as well, and keeps its first entry.
    if (request.code > Program || name.size() >= MAX_PATH ||
        !m_members.emplace(client.process, Member{client, name, Role(request.code)}).second)
        return Result(0);
    return {.lParam = true, .file = m_screenFile};
}

void Switchboard::SetEvent(ProcessId setter, const Packet& request) {
    const std::u16string name = UnpackText(request.data);
    // This event takes a shadow frame whether or not a process holds its name.
    if (name == kShadowFrameEvent)
        m_compositor->TakeShadowFrame();
    // Holders are members, since Hold is served for members alone and Disconnect releases the
    // names along with the entry; at() relies on that.
    for (const ProcessId holder : m_names.EventHolders(name)) {
        if (holder != setter)
            m_outside.Send(m_members.at(holder).lifeline, {.op = Op::SetEvent, .data = request.data});
    }
}

void Switchboard::ReleaseHeldInput() {
    // Checked anew before each request, so the rest stays queued, in order, if input is held
    // again.
    while (!m_heldInput.empty() && !MemberThat(&Member::holdsInput)) {
        const auto [client, request] = std::move(m_heldInput.front());
        m_heldInput.pop_front();
        Serve(client, request);
    }
}

// Brings a visible journal to the front together with its dialog, or starts one. During a shutdown
// none is started, as it would be one more program to close.
void Switchboard::OpenJournal() {
    TopWindow* journal = m_desktop.Frontmost([&](const TopWindow& window) {
        return window.IsVisible() && window.CanBeActive() &&
               EqualNoCase(m_members.at(window.client.process).name, kJournalProgram);
    });
    if (journal)
        m_desktop.BringToFront(*journal, Desktop::ItsDialog);
    else if (!m_shutdown)
        m_outside.StartJournal();
}

std::optional<ProcessId> Switchboard::MemberThat(bool Member::*does) const {
    // Several members may have the flag set; the first in the order of m_members is taken.
    const auto found = std::ranges::find_if(m_members, [&](const auto& entry) { return entry.second.*does; });
    return found == m_members.end() ? std::nullopt : std::optional(found->first);
}

Compositor::Scene Switchboard::CurrentScene() {
    Compositor::Scene scene{.journalButton = m_input.JournalButtonState(),
                            .overlayOwner = MemberThat(&Member::showsOverlay)};
    if (const TopWindow* window = m_desktop.TitleOwner()) {
        // The busy mark follows the program in the foreground. This relies on there being a
        // foreground window whenever a title has an owner.
        const bool busy = m_members.at(m_desktop.Foreground()->client.process).isBusy;
        scene.titleBar = {window->info.title, window->doneButton, m_input.DoneButtonState(), busy};
    }
    return scene;
}

const Frame& Switchboard::UpdateDisplay() {
    // A reference, taken before composing, so that after Compose it refers to the new picture.
    // Composing goes on while the shadow is displayed.
    const Frame& displayed = MemberThat(&Member::showsShadow) ? m_compositor->Shadow() : m_compositor->Composed();
    // Clears the mark before the work; if it was not set, the last picture is returned and no
    // frame is spent.
    if (std::exchange(m_displayIsStale, false)) {
        // Half a frame, so that none of a program's frames is missed when its beat and ours drift apart.
        m_nextFrame = Clock::now() + FrameTime() / 2;
        m_compositor->Compose(CurrentScene());
        m_outside.Display(displayed);
    }
    return displayed;
}
