#pragma once

// The pixels that the phone and its programs share.

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/base/Descriptor.h"
#include "platform/windows/Display.h"
#include "platform/windows/SharedClaim.h"

namespace wire {

inline constexpr RECT kScreen{0, 0, kScreenWidth, kScreenHeight};

/// RGB565 in the screen's size, top row first.
using Frame = std::array<WORD, kScreenWidth * kScreenHeight>;

BITMAP AsBitmap(Frame& frame);

/// A picture with one writer at a time, which the phone shows whole. It is kept three times over: one copy that the
/// writer draws into, one that waits with the newest picture, and one that the phone shows, and a single atomic word
/// says which is which. A write ends by swapping its copy with the waiting one, and the phone takes a picture by
/// swapping its own with it, so the two sides never touch the same pixels at once: the writer copies them plainly, and
/// the phone composes the screen from its copy in place. The phone holds no lock, and writers take turns through a
/// claim that passes on from one that dies: a program that dies while it draws leaves only the copy that nobody shows
/// unfinished, and the phone keeps the last whole picture.
///
/// Any program may scribble over the memory, so nothing read from it is trusted as an index or an area. A writer that
/// finds the roles scribbled over begins a blank picture, and the phone shows the next one written.
class SharedPicture {
    /// The last changes are kept so that a copy that comes back to the writer catches up on those alone.
    static constexpr std::size_t kChangesKept = 8;

public:
    static constexpr unsigned kCopies = 3;

    /// What a write may change. The pixels that it leaves keep the newest picture's.
    class Pixels {
    public:
        /// From the pixel with that index, counted row after row.
        void Put(std::size_t at, std::span<const WORD> pixels);

        /// Whether the copy holds nothing but what the write puts, all else blank: the writer found the roles
        /// scribbled over, so the caller puts the whole picture.
        bool IsBlank() const { return m_isBlank; }

    private:
        friend class SharedPicture;

        /// Where a copy may differ from the newest picture: each area that a picture it missed changed. Kept apart,
        /// since the box around two small areas far apart spans most of the screen.
        class Behind {
        public:
            /// One that lies within an area already kept adds nothing.
            void Add(const RECT& area);
            std::span<const RECT> Areas() const { return {m_areas.data(), m_count}; }
            /// The box around them all, which tells at once that a row needs nothing.
            const RECT& Bounds() const { return m_bounds; }

        private:
            std::array<RECT, kChangesKept> m_areas{};
            std::size_t m_count = 0;
            RECT m_bounds{};
        };

        Pixels(Frame& into, const Frame& newest, const Behind& behind)
            : m_into(into), m_newest(newest), m_behind(behind) {}

        /// Brings over from the newest picture what this copy lacks in a row, except where a write is about to go.
        void CatchUp(LONG row, LONG skipFrom, LONG skipTo);
        /// Ends the write: what it did not cover comes from the newest picture, and what it laid in order counts as
        /// changed.
        void CatchUpTheRest();
        /// Whether rows laid whole go on from those laid in order so far, which then take them in.
        bool ContinueInOrder(LONG from, LONG to);
        bool IsCaughtUp(LONG row) const {
            return (row >= m_inOrderFrom && row < m_inOrderTo) || m_caughtUp[std::size_t(row)];
        }
        void Bring(LONG row, LONG from, LONG to);

        using Rows = std::bitset<kScreenHeight>;
        static Rows RowsOf(LONG from, LONG to);

        Frame& m_into;
        const Frame& m_newest;
        Behind m_behind;
        // The rows that need nothing more from the newest picture. A window is laid a row after the other, so those
        // rows are one run that grows; only the rest go into the set.
        LONG m_inOrderFrom = 0, m_inOrderTo = 0;
        Rows m_caughtUp;
        RECT m_changed{};
        bool m_isBlank = false;
    };

    void Write(const auto& change) {
        const SharedClaim::Holding turn(m_writer, Clock::now() + LongestTurn());
        Drawing drawing = BeginDrawing();
        change(drawing.pixels);
        Publish(drawing);
    }

    /// The newest picture, which stays as it is until the next take. Null when none has been drawn since the last
    /// take; the picture taken before then stays as it is. There is one reader.
    const Frame* Take();

private:
    /// Which copy is drawn into, which waits and which is read, with the count of pictures drawn so far.
    struct Roles {
        unsigned drawn, waiting, read;
        bool waitingIsNew;
        std::uint64_t published;

        static Roles Of(std::uint64_t word);
        std::uint64_t Word() const;
        unsigned Newest() const { return waitingIsNew ? waiting : read; }
        /// The number of the next picture, which the word can hold.
        std::uint64_t Next() const;
        bool AreThreeCopies() const {
            return drawn < kCopies && waiting < kCopies && read < kCopies && drawn != waiting && waiting != read &&
                   read != drawn;
        }
    };

    struct Drawing {
        unsigned copy;
        std::uint64_t number;
        Pixels pixels;
        Roles began;  ///< the roles when the drawing began
    };

    static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};
    static constexpr std::size_t kCacheLine = 64;

    /// A writer holds its turn for a copy of the picture; one that holds it far longer is stuck, or the claim was
    /// scribbled over.
    static Clock::duration LongestTurn();

    Drawing BeginDrawing();
    Drawing BeginBlank(Roles roles);
    void Publish(Drawing& drawing);
    Pixels::Behind ChangedSince(std::uint64_t held, std::uint64_t newest) const;

    std::atomic<std::uint64_t> m_roles;
    // Only the writer whose turn it is touches these.
    std::array<std::uint64_t, kCopies> m_held;  ///< the number of the picture in each copy
    std::array<RECT, kChangesKept> m_changes;   ///< what each of the last pictures changed, by its number
    SharedClaim m_writer;                       ///< whose turn it is
    alignas(kCacheLine) std::array<Frame, kCopies> m_copies;
};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the writer and the phone are in different processes");
// The phone and every program share this layout: three cache lines of roles, bookkeeping and the writers' claim, then
// the copies. Zeroed memory is three blank copies in their first roles, and nobody's turn.
static_assert(sizeof(SharedPicture) == 3 * 64 + SharedPicture::kCopies * sizeof(Frame));

struct ScreenMemory {
    Frame frameBuffer;
    Frame shadowBuffer;
    SharedPicture overlay;
};

/// Zeroed memory whose size nobody can change. Null on failure.
std::shared_ptr<host::Descriptor> CreateSharedMemory(std::size_t size);

/// Null on failure.
std::shared_ptr<void> MapSharedMemory(const std::shared_ptr<host::Descriptor>& memory, std::size_t size);

template <typename Layout>
std::shared_ptr<Layout> Map(const std::shared_ptr<host::Descriptor>& memory) {
    return std::static_pointer_cast<Layout>(MapSharedMemory(memory, sizeof(Layout)));
}

}  // namespace wire
