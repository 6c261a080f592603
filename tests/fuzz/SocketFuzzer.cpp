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
        // The reply that brings a handle with a file makes a window, which is composed only once it has drawn.
        if (const auto picture = packet.lParam > LPARAM{true} ? Map<SharedPicture>(packet.file) : nullptr)
            picture->Write([](SharedPicture::Pixels& pixels) { pixels.Put(0, std::array{kOverlayKey}); });
    }
    void Display(const Frame&) override {}
    void StartJournal() override {}
    void Kill(ProcessId) override {}
};

/// The handle that a new phone gives to its window of that number.
HWND Handle(int number) {
    FakeOutside outside;
    return HWND(Desktop(outside).NewHandle() + 2 * number);
}

std::string Sending(BYTE line, const Packet& packet) {
    const Bytes bytes = Encode(packet);
    return BytesOf(Step{line, BYTE(bytes.size())}).append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Packet RandomRequest(Random& random) {
    const auto coordinate = [&] {
        return OneOf<int>(random, {0, 10, 26, 120, 230, 310, -5, INT16_MIN, INT16_MAX - 1});
    };
    const auto window = [&] { return random() % 8 == 0 ? HWND{} : Handle(int(random() % 6)); };
    const RECT place{coordinate(), coordinate(), coordinate(), coordinate()};
    const Op any = Op(random() % (DWORD(Op::Send) + 1));
    Packet request{OneOf(random, {any, any, any, any, Op::Show, Op::Pen}), DWORD(random() % 3), window(),
                   OneOf<UINT>(random, {0, 1, UINT(random() % 8)})};
    switch (request.op) {
    case Op::Create:
        request.data = PackWindow({window(), OneOf<DWORD>(random, {0, WS_POPUP}), DWORD(random() % 8), place});
        break;
    case Op::Move:
    case Op::WindowAt:
        request.data = Pack(place);
        break;
    case Op::Pen:
        request.code = OneOf(random, {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
        request.lParam = MAKELONG(place.left, place.top);
        break;
    case Op::Key:
        request.code = OneOf(random, {WM_KEYDOWN, WM_KEYUP});
        request.wParam = OneOf<UINT>(random, {VK_RETURN, VK_TSOFT1});
        break;
    default:
        request.data = PackTexts({u"HKLM", u"Software", u"Name"});
    }
    return request;
}

}  // namespace

/// Two programs; and the same with the first one's window, soft-key bar, dialog and menu, one after the other.
std::vector<std::string> Seeds() {
    const Bytes journal = PackArray(std::u16string(kJournalProgram));
    std::vector seeds{Sending(0, {.op = Op::Join, .code = Program, .data = journal}) +
                      Sending(1, {.op = Op::Join, .code = Program})};
    for (int number = 0; const DWORD kind : {WS_EX_LEFT, WS_EX_SOFTKEYBAR, WS_EX_DLGMODALFRAME, WS_EX_MENU}) {
        const WindowInfo info{number == 0 ? HWND{} : Handle(0), 0, kind,
                              number == 0 ? kWorkArea : RECT{20, 200, 220, kScreenHeight}};
        seeds.push_back(seeds.back() + Sending(kProcesses, {.op = Op::Create, .serial = 1, .data = PackWindow(info)}) +
                        Sending(kProcesses, {.op = Op::Show, .window = Handle(number++), .code = SW_SHOW}));
    }
    return seeds;
}

/// Adds a few steps.
void Mutate(std::string& input, Random& random) {
    for (auto count = random() % 4 + 1; count > 0; --count) {
        const BYTE line = random() % (kLines + 1);
        input += random() % 16 == 0 ? BytesOf(Step{line, 0}) : Sending(line, RandomRequest(random));
    }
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
