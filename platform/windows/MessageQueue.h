#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/windows/Connection.h"

namespace wire {

class Membership;

/// A thread's messages, and its line to the phone. Only Post and Wake are for other threads.
class MessageQueue : public std::enable_shared_from_this<MessageQueue> {
public:
    static MessageQueue& OfThisThread();

    MessageQueue();

    /// Waits for the reply and serves nothing meanwhile. Without a phone the reply is a failure.
    Packet Call(Packet request);
    void Tell(const Packet& notice);

    LRESULT SendToThread(const MSG& message, MessageQueue& receiver);
    LRESULT SendToProcess(const MSG& message);

    /// Delivers the changes of the foreground that have come in.
    void ServeActivations();

    MSG Get();
    std::optional<MSG> Peek();
    void Quit(int exitCode) { m_exitCode = exitCode; }

    void Post(const MSG& message);

    /// Makes the thread look at its windows' timers and invalid areas again.
    void Wake();

private:
    using Line = std::shared_ptr<Connection>;

    /// Where the answer goes: to a thread of this process, down a line, or with neither to the phone.
    struct Sender {
        std::shared_ptr<MessageQueue> queue;
        Line line;
    };
    struct SentMessage {
        Packet packet;
        Sender sender;
    };

    bool Connect();
    DWORD NextSerial();
    Line LineTo(HWND window);
    LRESULT AwaitAnswer(DWORD serial, const Line& line);
    void Accept(Packet packet, Sender sender);
    void AwaitNews(Clock::time_point deadline, const Line& awaited = nullptr);
    std::optional<Packet> TakeReply(DWORD serial);
    void ServeSentMessages();
    void Serve(const SentMessage& sent);
    void Answer(const SentMessage& sent, LRESULT result);
    std::optional<MSG> TakeNext();
    void EndWithThread();

    template <typename Item>
    std::optional<Item> TakeFirst(std::deque<Item>& items);

    std::shared_ptr<Membership> m_membership;
    Connection m_connection;
    std::vector<Line> m_incomingLines;
    std::pair<HWND, Line> m_latestLine;  ///< kept for the next message to the same window
    DWORD m_lastSerial = 0;
    std::optional<int> m_exitCode;
    const host::Descriptor m_wakeUp;
    const std::thread::id m_thread = std::this_thread::get_id();

    std::mutex m_mutex;
    std::deque<SentMessage> m_sent;
    std::deque<MSG> m_posted;
    std::deque<Packet> m_input;
    std::map<DWORD, Packet> m_replies;
    bool m_threadHasEnded = false;
};

inline Packet Call(Packet request) {
    return MessageQueue::OfThisThread().Call(std::move(request));
}

/// The result alone.
inline LRESULT Ask(Packet request) {
    return Call(std::move(request)).lParam;
}

inline void Tell(const Packet& notice) {
    MessageQueue::OfThisThread().Tell(notice);
}

}  // namespace wire
