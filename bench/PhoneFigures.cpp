#include <thread>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/Figure.h"
#include "platform/windows/tests/PeerProcess.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

namespace {

constexpr int kRoundTrips = 20'000;

/// Between this process and a child that echoes.
double BareRoundTripSeconds() {
    int ends[2];
    socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends);
    char packet[32] = {};
    const pid_t echo = fork();
    if (echo == 0) {
        close(ends[0]);
        while (recv(ends[1], packet, sizeof packet, 0) > 0)
            send(ends[1], packet, sizeof packet, 0);
        _exit(0);
    }
    close(ends[1]);
    const double seconds = MedianSeconds(kRoundTrips, [&] {
        send(ends[0], packet, sizeof packet, 0);
        recv(ends[0], packet, sizeof packet, 0);
    });
    close(ends[0]);
    waitpid(echo, nullptr, 0);
    return seconds;
}

double ProcessorSeconds(pid_t process) {
    clockid_t clock;
    timespec used{};
    clock_getcpuclockid(process, &clock);
    clock_gettime(clock, &used);
    return double(used.tv_sec) + double(used.tv_nsec) / std::nano::den;
}

}  // namespace

FIGURE(MessageSentBetweenProcesses) {
    const double bare = BareRoundTripSeconds();
    TestPhone phone;
    const PeerProcess peer;
    const double sent = MedianSeconds(kRoundTrips, [&] { SendMessageW(peer.window, peer::kAdd, 1, 2); });
    ReportRatio(state, sent, bare, 4, "a bare Unix-socket round trip");
}

FIGURE(IdlePhone) {
    constexpr std::chrono::seconds kWatch(3);
    TestPhone phone;
    const PeerProcess peer;
    SendMessageW(peer.window, peer::kAdd, 0, 0);
    phone.Shoot();

    const auto used = [&] { return ProcessorSeconds(phone.Process().Id()) + ProcessorSeconds(peer.Id()); };
    const double before = used();
    std::this_thread::sleep_for(kWatch);
    ReportLimit(state, 100 * (used() - before) / kWatch.count(), 1, "% of a core");
}

FIGURE(FastestAnimation) {
    constexpr int kFrames = 120;
    TestPhone phone;
    Probe window(u"Animated");
    const WindowDC dc(window);
    window.handler = [&](const MSG& message) -> std::optional<LRESULT> {
        if (message.message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT paint;
        BeginPaint(window, paint);
        InvalidateRect(window, nullptr);
        EndPaint(window, paint);
        return 0;
    };

    const std::function<void()> waysToShowAFrame[] = {
        [&] { FillRect(dc, GetClientRect(window), GetStockObject(WHITE_BRUSH)); },
        [&] { ExtEscape(dc, kEscapeFrameUpdate, std::array<std::byte, sizeof(DWORD)>{}, {}); },
        [] {
            MSG message;
            GetMessageW(message);
            DispatchMessageW(message);
        },
    };
    double shortest = 1;
    for (const auto& showFrame : waysToShowAFrame)
        shortest = std::min(shortest, MedianSeconds(kFrames, showFrame));
    ReportLimit(state, 1 / shortest, 61, "frames a second");
}
