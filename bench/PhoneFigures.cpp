#include <cstring>
#include <semaphore>
#include <thread>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/Figure.h"
#include "platform/windows/SharedMemory.h"
#include "platform/windows/tests/PeerProcess.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

namespace {

constexpr int kRoundTrips = 20'000;
constexpr int kPictures = 2001;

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

/// A whole window's picture in memory that the phone shares, with a copy of its own and a canvas to publish from.
/// Another thread publishes it or takes it, on another core, as another program or the phone would.
class PictureHandOver {
public:
    /// The side of a small area that a window redraws, such as a button.
    static constexpr LONG kAreaSide = 16;
    static constexpr POINT kTopLeft{0, 0};
    static constexpr POINT kBottomRight{kScreenWidth - kAreaSide, kScreenHeight - kAreaSide};

    PictureHandOver() : m_other([this] { Serve(); }) {}
    ~PictureHandOver() {
        m_stopping = true;
        m_wanted.release();
        m_other.join();
    }

    void Publish() {
        m_shared->Write([&](wire::SharedPicture::Pixels& pixels) { pixels.Put(0, *m_canvas); });
    }
    /// As the painting layer lays a window: a row at a time, from the window's canvas.
    void PublishRowByRow() { PublishArea(wire::kScreen); }
    void PublishSmallArea(POINT corner) { PublishArea(RECT::At(corner.x, corner.y, kAreaSide, kAreaSide)); }
    void Take() { benchmark::DoNotOptimize(m_shared->Take()); }

    void PublishElsewhere() { Elsewhere(&PictureHandOver::Publish); }
    void TakeElsewhere() { Elsewhere(&PictureHandOver::Take); }

    double MemcpySeconds() {
        return MedianSeconds(kPictures, [&] {
            std::memcpy(m_seen->data(), m_canvas->data(), sizeof(wire::Frame));
            benchmark::ClobberMemory();
        });
    }

private:
    void PublishArea(const RECT& area) {
        m_shared->Write([&](wire::SharedPicture::Pixels& pixels) {
            for (LONG y = area.top; y < area.bottom; ++y) {
                const std::size_t at = std::size_t(y * kScreenWidth + area.left);
                pixels.Put(at, {m_canvas->data() + at, std::size_t(area.Width())});
            }
        });
    }

    /// Runs on the other thread, and returns once it is done.
    void Elsewhere(void (PictureHandOver::*job)()) {
        m_job = job;
        m_wanted.release();
        m_done.acquire();
    }

    void Serve() {
        while (m_wanted.acquire(), !m_stopping) {
            (this->*m_job)();
            m_done.release();
        }
    }

    std::shared_ptr<wire::SharedPicture> m_shared =
        wire::Map<wire::SharedPicture>(wire::CreateSharedMemory(sizeof(wire::SharedPicture)));
    std::unique_ptr<wire::Frame> m_canvas = std::make_unique<wire::Frame>();
    std::unique_ptr<wire::Frame> m_seen = std::make_unique<wire::Frame>();
    void (PictureHandOver::*m_job)() = nullptr;
    std::binary_semaphore m_wanted{0}, m_done{0};
    std::atomic<bool> m_stopping = false;
    std::thread m_other;  // last, so that it starts last
};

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

// A picture goes into a copy that the phone does not read, so it is a plain copy and a swap.
FIGURE(WindowPicturePublished) {
    PictureHandOver pictures;
    const double published = MedianSeconds(kPictures, [&] { pictures.Publish(); });
    ReportRatio(state, published, pictures.MemcpySeconds(), 2, "memcpy of the same bytes");
}

// The phone takes each window's new picture as it composes a frame, 60 times a second, and composes from it in place.
FIGURE(WindowPictureTaken) {
    PictureHandOver pictures;
    const double taken = MedianSeconds(
        kPictures, [&] { pictures.Take(); }, [&] { pictures.PublishElsewhere(); });
    ReportRatio(state, taken, pictures.MemcpySeconds(), 2, "memcpy of the same bytes");
}

// The painting layer publishes a window one row at a time, and the phone takes each picture as it composes a frame.
FIGURE(WindowPicturePublishedRowByRow) {
    PictureHandOver pictures;
    const double published = MedianSeconds(
        kPictures, [&] { pictures.PublishRowByRow(); }, [&] { pictures.TakeElsewhere(); });
    ReportRatio(state, published, pictures.MemcpySeconds(), 2.5, "memcpy of the picture");
}

// A window that redraws a button publishes a small area, and the phone takes each picture. The copy that comes back to
// the writer has missed the last pictures, and brings over only what they changed.
FIGURE(WindowPictureAreaPublished) {
    PictureHandOver pictures;
    const double published = MedianSeconds(
        kPictures, [&] { pictures.PublishSmallArea(PictureHandOver::kTopLeft); }, [&] { pictures.TakeElsewhere(); });
    ReportRatio(state, published, pictures.MemcpySeconds(), 1, "memcpy of the picture");
}

// Two small areas far apart, redrawn in turn, cost no more than one: the copy that comes back brings over each area
// that it missed, not the box around both.
FIGURE(WindowPictureAreasFarApartPublished) {
    PictureHandOver pictures;
    const auto inTurn = [&] {
        bool topLeft = false;
        return MedianSeconds(
            kPictures,
            [&] {
                topLeft = !topLeft;
                pictures.PublishSmallArea(topLeft ? PictureHandOver::kTopLeft : PictureHandOver::kBottomRight);
            },
            [&] { pictures.TakeElsewhere(); });
    };
    const double farApart = inTurn();
    const double onePlace = MedianSeconds(
        kPictures, [&] { pictures.PublishSmallArea(PictureHandOver::kTopLeft); }, [&] { pictures.TakeElsewhere(); });
    ReportRatio(state, farApart, onePlace, 3, "a small area at one place");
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
