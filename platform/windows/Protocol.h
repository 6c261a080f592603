#pragma once

// What the phone and the processes on it say to each other. Each thread has a connection of its own, on which it makes
// its requests and gets the messages of its windows. Each process has one more, which lasts as long as the process.

#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Descriptor.h"
#include "platform/windows/Messages.h"

namespace wire {

enum class Op : DWORD {
    Reply,  ///< lParam: the result, 0 for a failure

    // A process's requests
    Join,           ///< code: a Role; data: its file name. The reply brings the ScreenMemory.
    ListProcesses,  ///< The reply's data are texts.
    SetBusy,        ///< code: on or off, as in the next three
    HoldInput,
    ShowShadow,
    ShowOverlay,
    Compose,  ///< brings the frame buffer up to date

    ReserveHandle,  ///< for a child window
    Create,         ///< data: a WindowInfo. The reply brings the window's SharedPicture.
    Destroy,
    Describe,  ///< The reply's data are a WindowInfo.
    SetTitle,  ///< data: the text
    Move,      ///< data: a RECT
    Show,      ///< code: a ShowCommand
    SendToBack,
    Enable,
    SetDoneButton,
    HideTitleBar,
    Drawn,
    SetForeground,
    GetForeground,  ///< The reply's data are its class name.
    ListWindows,    ///< The reply's data are handles.
    WindowAt,       ///< data: a POINT

    Post,             ///< code: the message. Passed on to the window's thread.
    OpenLine,         ///< The reply brings one end of a socket, and the window's thread is sent the other.
    RegisterMessage,  ///< data: the name

    Hold,  ///< code: an ObjectKind; data: the name. Answered with a HoldResult.
    Release,
    SetEvent,         ///< data: the name. Passed on to the other processes that hold the event.
    WatchRegistry,    ///< the message to post; data: root, key and value name. Answered with a number.
    UnwatchRegistry,  ///< code: that number

    // What the user does
    Pen,   ///< code: the pen message; lParam: the place on the screen
    Key,   ///< code: WM_KEYDOWN or WM_KEYUP; wParam: the key
    Type,  ///< data: the text
    Help,
    Choose,      ///< wParam: the command
    Screenshot,  ///< The reply's data are the display's pixels.
    Stop,

    // The phone's notices to a window's thread
    Input,     ///< a message that keeps its place among the user's input; pen positions are the screen's
    Activate,  ///< the parameters of WM_ACTIVATE
    Exposed,   ///< the window has come into view

    // On a line between two threads. The sender waits, so this is worth sparing the way through the phone.
    Send,  ///< for WM_COPYDATA, lParam is the record's number and data are its bytes
};

/// The phone closes its programs when it stops. A guest, such as a test, only uses it.
enum Role : DWORD { Guest, Program };
enum ObjectKind : DWORD { MutexObject, EventObject };
enum HoldResult : LRESULT { NotHeld, Created, Existed };

using Bytes = std::vector<std::byte>;

/// Enough for a screenshot, and little enough for the host's default socket buffer.
inline constexpr std::size_t kMaxData = 160 * 1024;

struct Header {
    Op op;
    DWORD serial;  ///< repeated in the reply; 0 asks for none
    HWND window;
    UINT code;
    WPARAM wParam;
    LPARAM lParam;
};
static_assert(std::has_unique_object_representations_v<Header>);

struct Packet {
    Op op = Op::Reply;
    DWORD serial = 0;
    HWND window{};
    UINT code = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Bytes data;

    /// Shared memory or a socket that travels with the packet.
    std::shared_ptr<host::Descriptor> file;

    static Packet Of(Op op, const MSG& message) {
        return {op, 0, message.hwnd, message.message, message.wParam, message.lParam};
    }
    MSG Message() const { return {window, code, wParam, lParam}; }
};

Bytes Encode(const Packet& packet);

/// Nothing when there are too few bytes or too many.
std::optional<Packet> Decode(std::span<const std::byte> bytes);

template <typename Range>
Bytes PackArray(const Range& items) {
    const auto bytes = std::as_bytes(std::span(items));
    return {bytes.begin(), bytes.end()};
}

template <typename Item>
std::vector<Item> UnpackArray(std::span<const std::byte> bytes) {
    std::vector<Item> items(bytes.size() / sizeof(Item));
    if (!items.empty())
        std::memcpy(items.data(), bytes.data(), items.size() * sizeof(Item));
    return items;
}

template <typename Record>
Bytes Pack(const Record& record) {
    return PackArray(std::span(&record, 1));
}

/// The record at the start of the bytes; nothing when they are too few.
template <typename Record>
std::optional<Record> Unpack(std::span<const std::byte> bytes) {
    if (bytes.size() < sizeof(Record))
        return std::nullopt;
    Record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

std::u16string UnpackText(std::span<const std::byte> bytes);

/// Each text ends with a terminator.
Bytes PackTexts(const std::vector<std::u16string>& texts);
std::vector<std::u16string> UnpackTexts(std::span<const std::byte> bytes);

/// What every process may know of a top-level window.
struct WindowInfo {
    HWND owner{};
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT place{};
    std::u16string className;
    std::u16string title;
};

Bytes PackWindow(const WindowInfo& info);
std::optional<WindowInfo> UnpackWindow(std::span<const std::byte> bytes);

/// Whether sums and differences of the rectangle's edges are safe.
bool IsReasonable(const RECT& place);

}  // namespace wire
