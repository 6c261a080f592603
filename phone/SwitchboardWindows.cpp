// The requests that concern one window.

#include "phone/Switchboard.h"
#include "platform/base/Text.h"

using namespace wire;

namespace {

/// The title bar has room for far less.
constexpr std::size_t kMaxTitle = 1024;

}  // namespace

Packet Switchboard::Create(const Client& client, const Packet& request) {
    auto info = UnpackWindow(request.data);
    // A class name that is too long is refused, while a title that is too long is merely cut.
    if (!info || info->className.size() >= MAX_PATH)
        return Result(0);
    info->title = std::u16string(CutText(info->title, kMaxTitle));
    // The memory is shared by both sides: the desktop keeps this mapping of the picture, and the
    // client gets the file to map it for itself. If mapping or adding fails, the client gets 0 and
    // no file.
    const auto memory = CreateSharedMemory(sizeof(SharedPicture));
    auto picture = Map<SharedPicture>(memory);
    const TopWindow* window = picture ? m_desktop.Add(client, std::move(*info), std::move(picture)) : nullptr;
    return window ? Packet{.lParam = window->handle, .file = memory} : Result(0);
}

Packet Switchboard::HandleForWindow(const Client& client, TopWindow& window, const Packet& request) {
    switch (request.op) {
    case Op::Describe:
        return Result(true, PackWindow(window.info));
    case Op::Show:
        // Checked before the cast, so that the desktop is not handed a command beyond the known
        // range.
        if (request.code > SW_MINIMIZE)
            return Result(0);
        m_desktop.Show(window, ShowCommand(request.code));
        return Result(true);
    case Op::SendToBack:
        m_desktop.SendToBack(window);
        return Result(true);
    case Op::SetForeground: {
        // The window was found without the flag in its handle, so the flag has to be read from the
        // request as it was sent.
        const bool withDialog = request.window == WithOwnedWindows(window.handle);
        return Result(m_desktop.BringToFront(window, withDialog ? Desktop::ItsDialog : Desktop::TheWindow));
    }
    case Op::Post:
        return Result(Post(request.Message()));
    case Op::OpenLine: {
        // One end goes to the client that owns the window, the other back to the caller.
        const auto [near, far] = CreateLine();
        m_outside.Send(window.client, {.op = Op::OpenLine, .file = far});
        return {.lParam = near != nullptr, .file = near};
    }
    case Op::WatchRegistry:
        // Filed under the process that asks, not the one that owns the window, so that
        // UnwatchRegistry and Disconnect find it there.
        return Result(m_watches.Add(client.process, UnpackTexts(request.data), request.Message()));
    default:
        // The remaining operations are for the owner. The process is compared, not the connection,
        // so a program may change its window over any of its connections.
        return Result(window.client.process == client.process && ChangeOwnWindow(window, request));
    }
}

bool Switchboard::ChangeOwnWindow(TopWindow& window, const Packet& request) {
    switch (request.op) {
    case Op::Destroy:
        // The handle is copied because the window that the reference names goes away during the
        // call; it must not be used afterwards.
        m_desktop.Remove([handle = window.handle](const TopWindow& other) { return other.handle == handle; });
        return true;
    case Op::SetTitle:
        window.info.title = CutText(UnpackText(request.data), kMaxTitle);
        return true;
    case Op::Move: {
        const auto place = Unpack<RECT>(request.data);
        // A place that cannot be read or is out of bounds leaves the window where it is.
        if (!place || !IsReasonable(*place))
            return false;
        m_desktop.Move(window, *place);
        return true;
    }
    case Op::Enable:
        window.enabled = request.code != 0;
        return true;
    case Op::SetDoneButton:
        if (request.code > SHDB_SHOWCANCEL)
            return false;
        window.doneButton = DoneButton(request.code);
        return true;
    case Op::HideTitleBar:
        window.hidesTitleBar = request.code != 0;
        return true;
    default:
        return false;
    }
}

// Sends to the connection that created the window. False when the window is gone, so late registry
// notices are simply dropped.
bool Switchboard::Post(const MSG& message) {
    const TopWindow* window = m_desktop.Find(message.hwnd);
    // The receiver would take the parameter for a pointer.
    if (!window || message.message == WM_COPYDATA)
        return false;
    m_outside.Send(window->client, Packet::Of(Op::Post, message));
    return true;
}

void Switchboard::OfferChoice(const Caller& caller, const TopWindow& window, WPARAM command) {
    // Skips 0 when the counter wraps, because 0 stands for no reply: after 0xFFFFFFFF comes 1.
    m_lastSerial = std::max<DWORD>(m_lastSerial + 1, 1);
    m_choices[m_lastSerial] = {caller, window.client};
    m_outside.Send(window.client, {Op::Input, m_lastSerial, window.handle, WM_CHOOSECOMMAND, command});
}

void Switchboard::PassReplyOn(const Client& client, const Packet& reply) {
    const auto choice = m_choices.find(reply.serial);
    // Accepts a reply just from the client that was offered the choice. Unknown serials, such as
    // those of choices already settled, are ignored.
    if (choice == m_choices.end() || choice->second.receiver != client)
        return;
    Answer(choice->second.caller, Result(reply.lParam));
    // Each choice is answered once.
    m_choices.erase(choice);
}
