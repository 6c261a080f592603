// The commands that drive a running phone.

#include "phone/Commands.h"

#include <cstdio>
#include <map>
#include <thread>

#include <cairo.h>

#include "platform/base/Host.h"
#include "platform/base/RunOptions.h"
#include "platform/base/Text.h"
#include "platform/windows/Connection.h"
#include "platform/windows/SharedMemory.h"

using namespace wire;
using namespace std::chrono_literals;

namespace {

constexpr auto kTimeToAppear = 3s;
constexpr auto kTimeToAnswer = 30s;
constexpr auto kLookAgain = 5ms;
constexpr int kDefaultDragMilliseconds = 200;
constexpr int kDragStepMilliseconds = 10;

// Holds one connection for the length of a command. Call blocks until the reply is there, so a
// later request goes out only after the earlier one was answered.
class RunningPhone {
public:
    /// A phone that holds the lease is on its way, and is given longer.
    RunningPhone() {
        const auto start = Clock::now();
        while (!(m_connection = Connection::ToPhone()).IsOpen()) {
            // The lease is asked about anew on each pass, and the limit follows it: a phone that
            // takes the lease after 2 s has until 30 s from the start, while one that drops it at
            // 10 s makes the next failed attempt the last. The first attempt comes before any
            // check of the time.
            if (Clock::now() - start > (host::RunLease::IsHeld() ? kTimeToAnswer : kTimeToAppear))
                throw CommandFailure("no phone is running on " + host::Root().string());
            std::this_thread::sleep_for(kLookAgain);
        }
    }

    Packet Call(Packet request) {
        // No two requests wait at once, so the same serial can serve them all.
        request.serial = 1;
        m_connection.Send(request);
        auto reply = m_connection.ReceiveBefore(Clock::now() + kTimeToAnswer);
        // A missing reply means either that the time is up or that the connection has closed;
        // IsOpen tells the two apart.
        if (!reply)
            throw CommandFailure(m_connection.IsOpen() ? "no answer has come" : "the phone has stopped");
        return std::move(*reply);
    }

    // A reply with lParam 0 is a refusal and ends the command there, so after a refused press no
    // release is sent.
    void Input(Packet input) {
        if (!Call(std::move(input)).lParam)
            throw CommandFailure("the phone did not take the input");
    }

    void Pen(UINT message, POINT point) {
        Input({.op = Op::Pen, .code = message, .lParam = MAKELONG(point.x, point.y)});
    }

    // The lease may outlast the connection, hence the second wait. If it is still held after 3 s,
    // the method returns all the same and reports nothing.
    void WaitForEnd() {
        m_connection.ReceiveBefore(kNever);
        const auto limit = Clock::now() + kTimeToAppear;
        while (host::RunLease::IsHeld() && Clock::now() < limit)
            std::this_thread::sleep_for(kLookAgain);
    }

private:
    Connection m_connection;
};

POINT ParsePoint(Arguments arguments) {
    return {ParseNumber(arguments[0], "X", 0, kScreenWidth - 1), ParseNumber(arguments[1], "Y", 0, kScreenHeight - 1)};
}

}  // namespace

void commands::Tap(Arguments arguments) {
    // Parsed before connecting, so a bad coordinate fails without waiting for a phone or sending
    // half a tap.
    const POINT point = ParsePoint(arguments);
    RunningPhone phone;
    phone.Pen(WM_LBUTTONDOWN, point);
    phone.Pen(WM_LBUTTONUP, point);
}

void commands::Drag(Arguments arguments) {
    const POINT from = ParsePoint(arguments), to = ParsePoint(arguments.subspan(2));
    const int duration = arguments.size() > 4 ? ParseNumber(arguments[4], "MS", 0, 60'000) : kDefaultDragMilliseconds;
    // 200 ms make 20 steps and 25 ms make 2. Less than 10 ms still makes 1, so the pen reaches its
    // end before it is lifted.
    const int steps = std::max(duration / kDragStepMilliseconds, 1);

    RunningPhone phone;
    phone.Pen(WM_LBUTTONDOWN, from);
    const auto start = Clock::now();
    POINT last = from;
    for (int step = 1; step <= steps; ++step) {
        // Counted from the start and not from the last step, so that waits for replies do not add
        // up. Multiplying before dividing makes the last step land exactly on the end; the product
        // is at most 60,000 * 6,000, which fits an int.
        std::this_thread::sleep_until(start + host::RealDuration(duration * step / steps));
        const POINT point{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        // A slow drag stays on a pixel for several steps. From X 10 to 15 in 20 steps with Y
        // unchanged, steps 1 to 3 give 10 and send nothing, and step 4 gives 11.
        if (std::exchange(last, point) != point)
            phone.Pen(WM_MOUSEMOVE, point);
    }
    phone.Pen(WM_LBUTTONUP, to);
}

void commands::Key(Arguments arguments) {
    if (arguments[0] == "help")
        return RunningPhone().Input({.op = Op::Help});
    const std::map<std::string, UINT> keys = {
        {"enter", VK_RETURN}, {"up", VK_UP},       {"down", VK_DOWN},       {"left", VK_LEFT},
        {"right", VK_RIGHT},  {"back", VK_ESCAPE}, {"softleft", VK_TSOFT1}, {"softright", VK_TSOFT2},
    };
    const auto key = keys.find(arguments[0]);
    if (key == keys.end())
        throw CommandFailure("there is no key \"" + arguments[0] + '"');
    RunningPhone phone;
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP})
        phone.Input({.op = Op::Key, .code = message, .wParam = key->second});
}

void commands::Type(Arguments arguments) {
    RunningPhone().Input({.op = Op::Type, .data = PackArray(ToUtf16(arguments[0]))});
}

void commands::Choose(Arguments arguments) {
    const WPARAM id = ParseNumber(arguments[0], "ID", 0, 0xFFFF);
    // Call and not Input, so that a refusal can name the command.
    if (!RunningPhone().Call({.op = Op::Choose, .wParam = id}).lParam)
        throw CommandFailure("command " + arguments[0] + " is not on offer");
}

void commands::Front(Arguments) {
    const Packet front = RunningPhone().Call({.op = Op::GetForeground});
    std::puts(front.lParam ? ToUtf8(UnpackText(front.data)).c_str() : "Idle");
}

void commands::Screenshot(Arguments arguments) {
    const auto pixels = UnpackArray<WORD>(RunningPhone().Call({.op = Op::Screenshot}).data);
    std::vector<DWORD> colors(std::tuple_size_v<Frame>);
    std::ranges::transform(pixels, colors.begin(), [](WORD pixel) {
        const COLORREF color = FromRgb565(pixel);
        // A COLORREF has red in its lowest byte, but cairo's RGB24 wants it in the third: pure red
        // goes from 0x0000FF to 0xFF0000.
        return DWORD(GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color));
    });
    // The surface borrows the memory of `colors`, which is declared first and so outlives it. If
    // cairo cannot make the surface, it returns one in an error state, and the write below fails.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(colors.data()), CAIRO_FORMAT_RGB24,
                                            kScreenWidth, kScreenHeight, kScreenWidth * sizeof(DWORD)),
        cairo_surface_destroy);
    if (cairo_surface_write_to_png(image.get(), arguments[0].c_str()) != CAIRO_STATUS_SUCCESS)
        throw CommandFailure("cannot write " + arguments[0]);
}

void commands::Stop(Arguments) {
    // Kept in a variable because WaitForEnd must watch the same connection that carried the
    // request.
    RunningPhone phone;
    phone.Call({.op = Op::Stop});
    phone.WaitForEnd();
}
