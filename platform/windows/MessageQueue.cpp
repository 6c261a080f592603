/*
 * Carries messages between a thread and the phone, other threads and other processes. Accept sorts
 * what arrives into queues of sent messages, posted messages, input and replies, and the owning
 * thread takes from them. Get and Peek gather news in AwaitNews and choose by rank in TakeNext; a
 * sender waits in AwaitAnswer and goes on serving what is sent to it. The mutex guards the queues
 * and the end flag, and is not held while a window procedure runs. The connection and the lines
 * belong to the owning thread and need no lock.
 */
#include "platform/windows/MessageQueue.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>

#include "platform/windows/Focus.h"
#include "platform/windows/Membership.h"
#include "platform/windows/WindowTable.h"

namespace wire {

MessageQueue& MessageQueue::OfThisThread() {
    // Not thread_local: that would be gone before the destructors of a program's static objects make their calls.
    using Slot = std::shared_ptr<MessageQueue>;
    static const pthread_key_t key = [] {
        pthread_key_t created;
        // The slot owns one reference. Senders may hold others, so the queue can outlive its
        // thread, which is why EndWithThread leaves a mark in it.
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
        // Once the flag is set under the lock, Accept queues nothing more, so the loop below meets
        // every message still unanswered. Each gets 0, or its sender would wait for ever.
        const std::lock_guard lock(m_mutex);
        m_threadHasEnded = true;
    }
    while (const auto sent = TakeFirst(m_sent))
        Answer(*sent, 0);
    m_connection = {};
    m_incomingLines.clear();
    m_latestLine = {};
}

bool MessageQueue::Connect() {
    // A new membership means a new phone, so the connection is made again and the remembered line,
    // found through the earlier phone, is dropped.
    if (auto current = Membership::Current(); current && current != m_membership) {
        m_membership = std::move(current);
        m_connection = Connection::ToPhone();
        m_latestLine = {};
    }
    return m_connection.IsOpen();
}

DWORD MessageQueue::NextSerial() {
    // After the highest DWORD the sum wraps to 0 and max makes it 1. Serial 0 stays free because
    // TakeNext reads it as input that wants no answer.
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
        // Whatever comes before the reply is kept for later, so no window procedure runs inside
        // Call.
        Accept(std::move(*packet), {});
    }
    return {};
}

void MessageQueue::Tell(const Packet& notice) {
    if (Connect())
        m_connection.Send(notice);
}

LRESULT MessageQueue::SendToThread(const MSG& message, MessageQueue& receiver) {
    Packet request = Packet::Of(Op::Send, message);
    // The serial is copied out because the request is moved away on the next line.
    const DWORD serial = request.serial = NextSerial();
    receiver.Accept(std::move(request), {.queue = shared_from_this()});
    return AwaitAnswer(serial, nullptr);
}

LRESULT MessageQueue::SendToProcess(const MSG& message) {
    Packet request = Packet::Of(Op::Send, message);
    // A pointer means nothing in another process, so the bytes travel in the packet and dwData in
    // lParam. With dwData 7 and 3 bytes, the packet has lParam 7 and 3 bytes of data, from which
    // Serve builds the record again.
    if (message.message == WM_COPYDATA) {
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
        if (!record || record->cbData > kMaxData || (record->cbData > 0 && !record->lpData))
            return 0;
        request.lParam = LPARAM(record->dwData);
        request.data = PackArray(std::span(static_cast<const std::byte*>(record->lpData), record->cbData));
    }
    const Line line = LineTo(message.hwnd);
    if (!line)
        return 0;
    request.serial = NextSerial();
    line->Send(request);
    return AwaitAnswer(request.serial, line);
}

MessageQueue::Line MessageQueue::LineTo(HWND window) {
    // Connect comes first, since it forgets the remembered line when the phone has changed.
    if (Connect() && m_latestLine.first == window)
        return m_latestLine.second;
    const Packet reply = Call({.op = Op::OpenLine, .window = window});
    if (!reply.file)
        return nullptr;
    m_latestLine = {window, std::make_shared<Connection>(std::move(*reply.file))};
    return m_latestLine.second;
}

LRESULT MessageQueue::AwaitAnswer(DWORD serial, const Line& line) {
    for (;;) {
        // Serving while waiting lets two threads send to each other without both standing still.
        // If a handler run here sends serial 6 while 5 is awaited, a reply to 5 may come first; it
        // stays in m_replies until the inner wait is over.
        ServeSentMessages();
        if (const auto reply = TakeReply(serial))
            return reply->lParam;
        // This is tested after the reply, so an answer that came just before the other end closed
        // still counts. Without a line only a reply ends the wait, and an ending thread still
        // gives one.
        if (line && !(line->IsOpen() && m_connection.IsOpen()))
            return 0;
        AwaitNews(kNever, line);
    }
}

void MessageQueue::Post(const MSG& message) {
    Accept(Packet::Of(Op::Post, message), {});
}

void MessageQueue::Wake() {
    // The owning thread looks at its queues again before it sleeps, so only others need to write.
    // The count stays in the eventfd, so a wake-up sent before ppoll begins is not lost.
    if (std::this_thread::get_id() != m_thread)
        eventfd_write(m_wakeUp.Number(), 1);
}

void MessageQueue::Accept(Packet packet, Sender sender) {
    if (packet.op == Op::Exposed)
        return LockWindows()->Expose(packet.window);
    if (packet.op == Op::OpenLine) {
        if (packet.file)
            m_incomingLines.push_back(std::make_shared<Connection>(std::move(*packet.file)));
        return;
    }

    std::unique_lock lock(m_mutex);
    if (m_threadHasEnded) {
        // Answer locks the sender's queue, so this queue's lock is released first and the two are
        // never held together.
        lock.unlock();
        if (sender.queue)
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

void MessageQueue::AwaitNews(Clock::time_point deadline, const Line& awaited) {
    std::erase_if(m_incomingLines, [](const Line& line) { return !line->IsOpen(); });
    // A copy, because accepting an OpenLine packet below adds to m_incomingLines, while lines and
    // sources must keep matching by index.
    std::vector<Line> lines = m_incomingLines;
    if (awaited)
        lines.push_back(awaited);

    // The phone is looked at last and read first, so what a sender did through it comes before its message.
    std::vector<pollfd> sources;
    for (const Line& line : lines)
        sources.push_back({line->Socket(), POLLIN});
    sources.push_back({m_wakeUp.Number(), POLLIN});
    sources.push_back({m_connection.Socket(), POLLIN});
    const timespec limit = TimeUntil(deadline);
    ppoll(sources.data(), sources.size(), deadline == kNever ? nullptr : &limit, nullptr);

    if (sources.back().revents) {
        while (auto packet = m_connection.Receive())
            Accept(std::move(*packet), {});
    }
    // The wake-up follows the lines: with two lines it is sources[2] and the phone sources[3].
    // Reading sets the count back to 0; otherwise the next ppoll would return at once.
    if (eventfd_t count; sources[lines.size()].revents)
        eventfd_read(m_wakeUp.Number(), &count);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // One packet is taken from each line per round. What remains keeps the socket readable, so
        // the next ppoll reports it again.
        if (auto packet = sources[i].revents ? lines[i]->Receive() : std::nullopt)
            Accept(std::move(*packet), {.line = lines[i]});
    }
}

// Holds the lock only while it takes the item, so the caller can handle it while other threads add
// more.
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
        // The search starts afresh each time, because a handler may have changed the queue. Other
        // sent messages keep their places and order.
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
    // The record lives on this stack frame, which lasts until the procedure has returned. A sender
    // in this process passed a usable pointer already, so only messages from a line need it.
    const COPYDATASTRUCT copy{std::uintptr_t(message.lParam), DWORD(data.size()), data.data()};
    if (message.message == WM_COPYDATA && sent.sender.line)
        message.lParam = reinterpret_cast<LPARAM>(&copy);
    Answer(sent, CallProcedure(message));
}

void MessageQueue::Answer(const SentMessage& sent, LRESULT result) {
    Packet reply{.serial = sent.packet.serial, .lParam = result};
    if (const auto& [queue, line] = sent.sender; queue)
        queue->Accept(std::move(reply), {});
    else
        (line ? *line : m_connection).Send(reply);
}

MSG MessageQueue::Get() {
    Connect();
    LockWindows()->OfferPaintsAgain(*this);
    auto message = Peek();
    while (!message) {
        // Tested after the look at the queues, so messages already here are handed out before
        // WM_QUIT.
        if (!m_connection.IsOpen())
            return {.message = WM_QUIT};
        const auto due = LockWindows()->NextDue(*this);
        AwaitNews(due);
        message = TakeNext();
    }
    return *message;
}

std::optional<MSG> MessageQueue::Peek() {
    // The deadline is long past, so this gathers what is there without waiting.
    AwaitNews(Clock::time_point());
    return TakeNext();
}

std::optional<MSG> MessageQueue::TakeNext() {
    // Answering a sent message or a choice may bring in more of either, and post work that comes first.
    for (;;) {
        ServeSentMessages();
        while (const auto posted = TakeFirst(m_posted)) {
            // A posted message whose window is no longer in the table is dropped and the next one
            // tried.
            if (LockWindows()->Find(posted->hwnd))
                return posted;
        }
        // The exchange empties the code, so each Quit yields a single WM_QUIT, after the posted
        // messages.
        if (m_exitCode)
            return MSG{.message = WM_QUIT, .wParam = WPARAM(*std::exchange(m_exitCode, std::nullopt))};
        // A thread that never had a phone is not told to quit here.
        if (m_membership && !m_connection.IsOpen())
            return MSG{.message = WM_QUIT};

        const auto input = TakeFirst(m_input);
        // Paints and timers come last, when nothing else waits.
        if (!input)
            return LockWindows()->TakePaintOrTimer(*this);
        // A serial means that the phone awaits an answer, so the message goes straight to its
        // window. Other input is aimed first, and dropped when no window should have it.
        if (input->serial != 0)
            Serve({*input});
        else if (const auto aimed = AimInput(input->Message()))
            return aimed;
    }
}

}  // namespace wire
