// Plays the clients of the phone's socket. The input is a list of steps: a Step each, and that many bytes of packet.

#include <array>

#include "phone/Switchboard.h"
#include "tests/fuzz/FuzzTarget.h"

using namespace wire;

namespace {

constexpr int kProcesses = 3;
constexpr int kLines = 2 * kProcesses;
constexpr int kPhonesTurn = kLines;

struct Step {
    BYTE line;  ///< kPhonesTurn lets the phone do what is due
    BYTE size;  ///< 0 hangs up, and a new connection takes the line
};

class FakeOutside final : public Outside {
public:
    void Send(const Client&, Packet packet) override {
        Require(packet.data.size() <= kMaxData, "what the phone sends fits into a packet");
        // A window is composed only once it has drawn.
        if (const auto picture = packet.lParam != LPARAM{true} ? Map<SharedPicture>(packet.memory) : nullptr)
            picture->Write([](Frame& pixels) { pixels.front() = kOverlayKey; });
    }
    void Display(const Frame&) override {}
    void StartJournal() override {}
    void Kill(ProcessId) override {}
};

std::string Sending(BYTE line, const Packet& packet) {
    const Bytes bytes = Encode(packet);
    return BytesOf(Step{line, BYTE(bytes.size())}).append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

/// Two programs, the first with a window, its soft-key bar, a dialog and a menu.
std::string Opening(std::vector<HWND>& handles) {
    std::string steps =
        Sending(0, {.op = Op::Join, .code = Program, .data = PackArray(std::u16string(kJournalProgram))}) +
        Sending(1, {.op = Op::Join, .code = Program});
    FakeOutside outside;
    Desktop desktop(outside);
    for (const DWORD kind : {WS_EX_LEFT, WS_EX_SOFTKEYBAR, WS_EX_DLGMODALFRAME, WS_EX_MENU}) {
        const HWND owner = handles.empty() ? HWND{} : handles.front();
        const RECT place = kind == WS_EX_LEFT ? kWorkArea : RECT{20, 200, 220, kScreenHeight};
        handles.push_back(desktop.NewHandle());
        steps += Sending(kProcesses,
                         {.op = Op::Create, .serial = 1, .data = PackWindow({owner, 0, kind, place, u"C", u"T"})});
        if (kind != WS_EX_MENU)
            steps += Sending(kProcesses, {.op = Op::Show, .window = handles.back(), .code = SW_SHOW});
    }
    return steps;
}

Bytes DataFor(Op op) {
    if (op == Op::Move || op == Op::WindowAt)
        return Pack(RECT{10, 40, 200, 300});
    return PackTexts({u"HKLM", u"Software", u"Name"});
}

}  // namespace

/// After the opening, each request by itself: from each program, and about each window.
std::vector<std::string> Seeds() {
    std::vector<HWND> handles;
    const std::string opening = Opening(handles);
    std::vector<std::string> seeds;
    for (Op op = Op::Reply; op <= Op::Exposed; op = Op(DWORD(op) + 1)) {
        std::string steps = opening;
        for (BYTE line = 0; const HWND window : handles)
            steps += Sending(line++, {op, 1, window, 1, 0, 0, DataFor(op)});
        seeds.push_back(steps + BytesOf(Step{kPhonesTurn, 0}));
    }
    for (const POINT place : {POINT{230, 10}, {120, 120}, {120, 310}}) {
        seeds.push_back(opening);
        for (const UINT code : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})
            seeds.back() += Sending(2, {.op = Op::Pen, .code = code, .lParam = MAKELONG(place.x, place.y)});
        for (const UINT code : {WM_KEYDOWN, WM_KEYUP})
            seeds.back() += Sending(2, {.op = Op::Key, .code = code, .wParam = VK_TSOFT1});
    }
    return seeds;
}

void Fuzz(std::string_view input) {
    FakeOutside outside;
    Switchboard phone(outside);
    std::array<Client, kLines> clients;
    for (int line = 0; line < kLines; ++line)
        clients[line] = {std::uint64_t(line), line % kProcesses + 1};

    std::span bytes = std::as_bytes(std::span(input));
    while (const auto step = Unpack<Step>(bytes)) {
        bytes = bytes.subspan(sizeof(Step));
        const std::span packet = bytes.first(std::min<std::size_t>(step->size, bytes.size()));
        bytes = bytes.subspan(packet.size());

        if (const int line = step->line % (kLines + 1); line == kPhonesTurn) {
            phone.OnRegistryChanged();
            phone.Advance();
        } else if (packet.empty()) {
            phone.Disconnect(clients[line]);
            clients[line].id += kLines;
        } else {
            phone.Receive(clients[line], packet);
        }
    }
    for (const Client& client : clients)
        phone.Disconnect(client);
}
