#include "platform/windows/SharedMemory.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/base/Host.h"

namespace wire {

BITMAP AsBitmap(Frame& frame) {
    return {kScreenWidth, kScreenHeight, kScreenWidth * sizeof(WORD), 16, frame.data(), true};
}

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_read_range(const void* address, unsigned long size);
extern "C" void __tsan_write_range(void* address, unsigned long size);
#endif

namespace {

constexpr unsigned kRoleBits = 2;
constexpr unsigned kRoleMask = (1u << kRoleBits) - 1;
constexpr unsigned kNewBit = 3 * kRoleBits;
constexpr unsigned kCountShift = 8;
// Zeroed memory must read as the first roles, so the word holds each role's copy as it differs from these.
constexpr std::uint64_t kFirstRoles = 0u << 0 * kRoleBits | 1u << 1 * kRoleBits | 2u << 2 * kRoleBits;

/// The thread checker overlooks what the C library does when our libraries call it, as it does for a host library's
/// calls (see cmake/Suppressions.cpp), so it is told of each copy into or out of a picture itself.
void CopyPixels(WORD* into, const WORD* from, std::size_t count) {
    std::memcpy(into, from, count * sizeof(WORD));
#if defined(__SANITIZE_THREAD__)
    __tsan_read_range(from, count * sizeof(WORD));
    __tsan_write_range(into, count * sizeof(WORD));
#endif
}

void ClearPixels(Frame& frame) {
    std::memset(frame.data(), 0, sizeof frame);
#if defined(__SANITIZE_THREAD__)
    __tsan_write_range(frame.data(), sizeof frame);
#endif
}

}  // namespace

SharedPicture::Roles SharedPicture::Roles::Of(std::uint64_t word) {
    const std::uint64_t roles = word ^ kFirstRoles;
    return {unsigned(roles & kRoleMask), unsigned(roles >> kRoleBits & kRoleMask),
            unsigned(roles >> 2 * kRoleBits & kRoleMask), bool(roles >> kNewBit & 1), word >> kCountShift};
}

std::uint64_t SharedPicture::Roles::Word() const {
    const std::uint64_t roles =
        drawn | waiting << kRoleBits | read << 2 * kRoleBits | std::uint64_t{waitingIsNew} << kNewBit;
    return (roles ^ kFirstRoles) | published << kCountShift;
}

// Inline, as it runs for each row that a window lays: the layer exports every function, and a call to one goes
// through the table of exported symbols.
inline bool SharedPicture::Pixels::ContinueInOrder(LONG from, LONG to) {
    if (m_inOrderFrom == m_inOrderTo)
        m_inOrderFrom = m_inOrderTo = from;
    if (from != m_inOrderTo)
        return false;
    m_inOrderTo = to;
    return true;
}

std::uint64_t SharedPicture::Roles::Next() const {
    return (published + 1) & ~std::uint64_t{0} >> kCountShift;
}

void SharedPicture::Pixels::Put(std::size_t at, std::span<const WORD> pixels) {
    if (pixels.empty())
        return;
    const std::size_t end = at + pixels.size();
    const LONG first = LONG(at / kScreenWidth), last = LONG((end - 1) / kScreenWidth);
    const LONG from = LONG(at % kScreenWidth), to = LONG((end - 1) % kScreenWidth) + 1;
    // The rows that the run covers whole need nothing from the newest picture. A window is laid a row after the
    // other, each row whole, and then this is all that a row costs.
    if (from == 0 && to == kScreenWidth && ContinueInOrder(first, last + 1)) {
        CopyPixels(m_into.data() + at, pixels.data(), pixels.size());
        return;
    }
    LONG wholeFrom = first, wholeTo = last + 1;
    if (from != 0 || (first == last && to != kScreenWidth)) {
        CatchUp(first, from, first == last ? to : kScreenWidth);
        wholeFrom = first + 1;
    }
    if (last >= wholeFrom && to != kScreenWidth) {
        CatchUp(last, 0, to);
        wholeTo = last;
    }
    if (wholeFrom < wholeTo && !ContinueInOrder(wholeFrom, wholeTo))
        m_caughtUp |= RowsOf(wholeFrom, wholeTo);
    m_changed =
        Union(m_changed, first == last ? RECT{from, first, to, first + 1} : RECT{0, first, kScreenWidth, last + 1});
    CopyPixels(m_into.data() + at, pixels.data(), pixels.size());
}

// Inline, as it runs twice for each row that a window lays in part.
inline void SharedPicture::Pixels::Bring(LONG row, LONG from, LONG to) {
    const std::size_t start = std::size_t(row) * kScreenWidth + std::size_t(from);
    if (from < to)
        CopyPixels(m_into.data() + start, m_newest.data() + start, std::size_t(to - from));
}

void SharedPicture::Pixels::CatchUp(LONG row, LONG skipFrom, LONG skipTo) {
    if (row < m_behind.Bounds().top || row >= m_behind.Bounds().bottom || IsCaughtUp(row))
        return;
    m_caughtUp[std::size_t(row)] = true;
    for (const RECT& area : m_behind.Areas()) {
        if (row < area.top || row >= area.bottom)
            continue;
        Bring(row, area.left, std::min(skipFrom, area.right));
        Bring(row, std::max(skipTo, area.left), area.right);
    }
}

void SharedPicture::Pixels::CatchUpTheRest() {
    m_changed = Union(m_changed, RECT{0, m_inOrderFrom, kScreenWidth, m_inOrderTo});
    // A row that is not caught up has not been written, so it takes each area that it lies in whole. Where areas
    // overlap, the pixels come twice from the same picture.
    for (const RECT& area : m_behind.Areas()) {
        const auto bringRows = [&](LONG top, LONG bottom) {
            for (LONG row = top; row < bottom; ++row)
                if (!m_caughtUp[std::size_t(row)])
                    Bring(row, area.left, area.right);
        };
        bringRows(area.top, std::min(area.bottom, m_inOrderFrom));
        bringRows(std::max(area.top, m_inOrderTo), area.bottom);
    }
}

SharedPicture::Pixels::Rows SharedPicture::Pixels::RowsOf(LONG from, LONG to) {
    return from >= to ? Rows{} : ~Rows{} >> std::size_t(kScreenHeight - (to - from)) << std::size_t(from);
}

void SharedPicture::Pixels::Behind::Add(const RECT& area) {
    if (area.IsEmpty() ||
        std::ranges::any_of(Areas(), [&](const RECT& kept) { return Intersection(kept, area) == area; }))
        return;
    m_areas[m_count++] = area;
    m_bounds = Union(m_bounds, area);
}

Clock::duration SharedPicture::LongestTurn() {
    constexpr DWORD kLongestTurn = 1000;
    return host::RealDuration(kLongestTurn);
}

SharedPicture::Drawing SharedPicture::BeginDrawing() {
    // Acquiring, the writer sees the pixels of the picture before, also when another thread or program drew it, and
    // draws only after the phone has finished reading the copy that it handed back.
    const Roles roles = Roles::Of(m_roles.load(std::memory_order_acquire));
    // The newest copy holds the picture that the word counts, unless the word was scribbled over.
    if (!roles.AreThreeCopies() || m_held[roles.Newest()] != roles.published)
        return BeginBlank(roles);
    const Pixels::Behind behind = ChangedSince(std::exchange(m_held[roles.drawn], kUnknown), roles.published);
    // A writer that dies from here on leaves a copy that holds no picture, which the next one brings over whole.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    return {roles.drawn, roles.Next(), Pixels(m_copies[roles.drawn], m_copies[roles.Newest()], behind), roles};
}

/// No copy can be trusted to hold any picture, so the writer draws on blank pixels, in the copy that the roles give it
/// where they name three, and each other copy is brought over whole when its turn comes.
SharedPicture::Drawing SharedPicture::BeginBlank(Roles roles) {
    if (!roles.AreThreeCopies())
        roles = {.drawn = 0, .waiting = 1, .read = 2, .waitingIsNew = false, .published = roles.published};
    m_held.fill(kUnknown);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    Frame& copy = m_copies[roles.drawn];
    ClearPixels(copy);
    Drawing drawing{roles.drawn, roles.Next(), Pixels(copy, copy, {}), roles};
    drawing.pixels.m_isBlank = true;
    return drawing;
}

void SharedPicture::Publish(Drawing& drawing) {
    // A writer that held its turn too long was overtaken, and the copy is no longer its own.
    if (!m_writer.IsHeld())
        return;
    drawing.pixels.CatchUpTheRest();
    m_changes[drawing.number % kChangesKept] = drawing.pixels.m_changed;
    m_held[drawing.copy] = drawing.number;
    // Releasing, the phone that takes this copy sees all its pixels. Only the phone changes the word meanwhile, by
    // taking the waiting copy, and then the new picture waits in the copy that it handed back. A word scribbled over
    // since gives way to the roles that the drawing began with.
    std::uint64_t word = m_roles.load(std::memory_order_relaxed);
    Roles next;
    do {
        Roles roles = Roles::Of(word);
        if (!roles.AreThreeCopies() || roles.drawn != drawing.copy)
            roles = drawing.began;
        next = {roles.waiting, roles.drawn, roles.read, true, drawing.number};
    } while (!m_roles.compare_exchange_weak(word, next.Word(), std::memory_order_acq_rel, std::memory_order_relaxed));
}

SharedPicture::Pixels::Behind SharedPicture::ChangedSince(std::uint64_t held, std::uint64_t newest) const {
    Pixels::Behind changed;
    if (held > newest || newest - held >= kChangesKept) {
        changed.Add(kScreen);
        return changed;
    }
    // Nothing that a write keeps lies outside the screen or is turned inside out, so such an area was scribbled over.
    const auto believed = [](const RECT& kept) {
        const bool isSound = kept == RECT{} || (!kept.IsEmpty() && Intersection(kept, kScreen) == kept);
        return isSound ? kept : kScreen;
    };
    for (std::uint64_t number = held + 1; number <= newest; ++number)
        changed.Add(believed(m_changes[number % kChangesKept]));
    return changed;
}

const Frame* SharedPicture::Take() {
    std::uint64_t word = m_roles.load(std::memory_order_relaxed);
    Roles next;
    do {
        const Roles roles = Roles::Of(word);
        // A program that scribbles over the word cannot make the phone read outside the picture.
        if (!roles.waitingIsNew || !roles.AreThreeCopies())
            return nullptr;
        next = {roles.drawn, roles.read, roles.waiting, false, roles.published};
        // Acquiring, the copy's pixels are those that the writer published; releasing, the writer draws into the copy
        // that this hands back only after the phone's last look at it.
    } while (!m_roles.compare_exchange_weak(word, next.Word(), std::memory_order_acq_rel, std::memory_order_relaxed));
    return &m_copies[next.read];
}

std::shared_ptr<host::Descriptor> CreateSharedMemory(std::size_t size) {
    host::Descriptor memory(memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory || ftruncate(memory.Number(), off_t(size)) != 0 ||
        fcntl(memory.Number(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        return nullptr;
    return std::make_shared<host::Descriptor>(std::move(memory));
}

std::shared_ptr<void> MapSharedMemory(const std::shared_ptr<host::Descriptor>& memory, std::size_t size) {
    void* address = memory ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory->Number(), 0) : MAP_FAILED;
    if (address == MAP_FAILED)
        return nullptr;
    return {address, [size](void* mapped) { munmap(mapped, size); }};
}

}  // namespace wire
