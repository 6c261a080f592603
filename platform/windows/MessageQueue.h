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

    /// To a window of that thread or, with none, of another process.
    LRESULT Send(const MSG& message, MessageQueue* receiver);

    /// Delivers the changes of the foreground that have come in.
    void ServeActivations();

    MSG Get();
    std::optional<MSG> Peek();
    void Quit(int exitCode) { m_exitCode = exitCode; }

    void Post(const MSG& message);

    /// Makes the thread look at its windows' timers and invalid areas again.
    void Wake();

private:
    struct SentMessage {
        Packet packet;
        std::shared_ptr<MessageQueue> sender;  ///< null when it came through the phone
    };

    bool Connect();
    DWORD NextSerial();
    void Accept(Packet packet, std::shared_ptr<MessageQueue> sender = nullptr);
    void AwaitNews(Clock::time_point deadline);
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
    DWORD m_lastSerial = 0;
    std::optional<int> m_exitCode;
    const Descriptor m_wakeUp;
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
