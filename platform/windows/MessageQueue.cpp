#include "platform/windows/MessageQueue.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>

#include "platform/windows/Focus.h"
#include "platform/windows/Membership.h"
#include "platform/windows/WindowTable.h"

namespace wire {
namespace {

constexpr Clock::time_point kDontWait;

}  // namespace

MessageQueue& MessageQueue::OfThisThread() {
    // Not thread_local: that would be gone before the destructors of a program's static objects make their calls.
    using Slot = std::shared_ptr<MessageQueue>;
    static const pthread_key_t key = [] {
        pthread_key_t created;
        pthread_key_create(&created, [](void* slot) {
            const std::unique_ptr<Slot> queue(static_cast<Slot*>(slot));
            (*queue)->EndWithThread();
        });
        return created;
    }();
    if (!pthread_getspecific(key))
        pthread_setspecific(key, std::make_unique<Slot>(std::make_shared<MessageQueue>()).release());
    return **static_cast<Slot*>(pthread_getspecific(key));
}

MessageQueue::MessageQueue() : m_wakeUp(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void MessageQueue::EndWithThread() {
    LockWindows()->RemoveThoseOf(*this);
    {
        const std::lock_guard lock(m_mutex);
        m_threadHasEnded = true;
    }
    while (const auto sent = TakeFirst(m_sent))
        Answer(*sent, 0);
    m_connection = {};
}

bool MessageQueue::Connect() {
    if (auto current = Membership::Current(); current && current != m_membership) {
        m_membership = std::move(current);
        m_connection = Connection::ToPhone();
    }
    return m_connection.IsOpen();
}

DWORD MessageQueue::NextSerial() {
    return m_lastSerial = std::max<DWORD>(m_lastSerial + 1, 1);
}

Packet MessageQueue::Call(Packet request) {
    if (request.data.size() > kMaxData || !Connect())
        return {};
    request.serial = NextSerial();
    m_connection.Send(request);
    while (auto packet = m_connection.ReceiveBefore(kNever)) {
        if (packet->op == Op::Reply && packet->serial == request.serial)
            return std::move(*packet);
        Accept(std::move(*packet));
    }
    return {};
}

void MessageQueue::Tell(const Packet& notice) {
    if (Connect())
        m_connection.Send(notice);
}

LRESULT MessageQueue::Send(const MSG& message, MessageQueue* receiver) {
    Packet request = Packet::Of(Op::Send, message);
    const DWORD serial = request.serial = NextSerial();
    if (receiver) {
        receiver->Accept(std::move(request), shared_from_this());
    } else {
        if (message.message == WM_COPYDATA) {
            const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
            if (!record || record->cbData > kMaxData || (record->cbData > 0 && !record->lpData))
                return 0;
            request.lParam = LPARAM(record->dwData);
            request.data = PackArray(std::span(static_cast<const std::byte*>(record->lpData), record->cbData));
        }
        Tell(request);
    }

    for (;;) {
        ServeSentMessages();
        if (const auto reply = TakeReply(serial))
            return reply->lParam;
        if (!receiver && !m_connection.IsOpen())
            return 0;
        AwaitNews(kNever);
    }
}

void MessageQueue::Post(const MSG& message) {
    Accept(Packet::Of(Op::Post, message));
}

void MessageQueue::Wake() {
    if (std::this_thread::get_id() != m_thread)
        eventfd_write(m_wakeUp.Number(), 1);
}

void MessageQueue::Accept(Packet packet, std::shared_ptr<MessageQueue> sender) {
    if (packet.op == Op::Exposed)
        return LockWindows()->Expose(packet.window);

    std::unique_lock lock(m_mutex);
    if (m_threadHasEnded) {
        lock.unlock();
        if (sender)
            Answer({std::move(packet), std::move(sender)}, 0);
        return;
    }
    if (packet.op == Op::Reply)
        m_replies.emplace(packet.serial, std::move(packet));
    else if (packet.op == Op::Post)
        m_posted.push_back(packet.Message());
    else if (packet.op == Op::Input)
        m_input.push_back(std::move(packet));
    else
        m_sent.push_back({std::move(packet), std::move(sender)});
    Wake();
}

void MessageQueue::AwaitNews(Clock::time_point deadline) {
    pollfd sources[] = {{m_connection.Socket(), POLLIN}, {m_wakeUp.Number(), POLLIN}};
    const timespec limit = TimeUntil(deadline);
    ppoll(sources, std::size(sources), deadline == kNever ? nullptr : &limit, nullptr);
    if (sources[0].revents) {
        while (auto packet = m_connection.Receive()) {
            const bool isAwaited = packet->op == Op::Send || packet->op == Op::Reply;
            Accept(std::move(*packet));
            if (isAwaited && deadline != kDontWait)
                break;
        }
    }
    if (eventfd_t count; sources[1].revents)
        eventfd_read(m_wakeUp.Number(), &count);
}

template <typename Item>
std::optional<Item> MessageQueue::TakeFirst(std::deque<Item>& items) {
    const std::lock_guard lock(m_mutex);
    if (items.empty())
        return std::nullopt;
    Item first = std::move(items.front());
    items.pop_front();
    return first;
}

std::optional<Packet> MessageQueue::TakeReply(DWORD serial) {
    const std::lock_guard lock(m_mutex);
    auto entry = m_replies.extract(serial);
    return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}

void MessageQueue::ServeSentMessages() {
    while (const auto sent = TakeFirst(m_sent))
        Serve(*sent);
}

void MessageQueue::ServeActivations() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        const auto next = std::ranges::find(m_sent, Op::Activate, [](const auto& sent) { return sent.packet.op; });
        if (next == m_sent.end())
            return;
        const MSG activation = next->packet.Message();
        m_sent.erase(next);
        lock.unlock();
        DeliverActivation(activation);
    }
}

void MessageQueue::Serve(const SentMessage& sent) {
    MSG message = sent.packet.Message();
    if (sent.packet.op == Op::Activate)
        return DeliverActivation(message);

    const Bytes& data = sent.packet.data;
    const COPYDATASTRUCT copy{std::uintptr_t(message.lParam), DWORD(data.size()), data.data()};
    if (message.message == WM_COPYDATA && !sent.sender)
        message.lParam = reinterpret_cast<LPARAM>(&copy);
    Answer(sent, CallProcedure(message));
}

void MessageQueue::Answer(const SentMessage& sent, LRESULT result) {
    Packet reply{.serial = sent.packet.serial, .lParam = result};
    if (sent.sender)
        sent.sender->Accept(std::move(reply));
    else
        m_connection.Send(reply);
}

MSG MessageQueue::Get() {
    Connect();
    LockWindows()->OfferPaintsAgain(*this);
    auto message = Peek();
    while (!message) {
        if (!m_connection.IsOpen())
            return {.message = WM_QUIT};
        const auto due = LockWindows()->NextDue(*this);
        AwaitNews(due);
        message = TakeNext();
    }
    return *message;
}

std::optional<MSG> MessageQueue::Peek() {
    AwaitNews(kDontWait);
    return TakeNext();
}

std::optional<MSG> MessageQueue::TakeNext() {
    // Answering a sent message or a choice may bring in more of either, and post work that comes first.
    for (;;) {
        ServeSentMessages();
        while (const auto posted = TakeFirst(m_posted)) {
            if (LockWindows()->Find(posted->hwnd))
                return posted;
        }
        if (m_exitCode)
            return MSG{.message = WM_QUIT, .wParam = WPARAM(*std::exchange(m_exitCode, std::nullopt))};
        if (m_membership && !m_connection.IsOpen())
            return MSG{.message = WM_QUIT};

        const auto input = TakeFirst(m_input);
        if (!input)
            return LockWindows()->TakePaintOrTimer(*this);
        if (input->serial != 0)
            Serve({*input, nullptr});
        else if (const auto aimed = AimInput(input->Message()))
            return aimed;
    }
}

}  // namespace wire
