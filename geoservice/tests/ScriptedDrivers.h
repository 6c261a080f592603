#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

#include "platform/base/Errors.h"
#include "platform/location/GpsDriver.h"
#include "platform/location/tests/Record.h"
#include "tests/support/Sandbox.h"

/// A value that a test shares with the library's threads.
template <typename Value>
class Shared {
public:
    Value Get() const {
        const std::lock_guard lock(m_mutex);
        return m_value;
    }
    void Set(Value value) {
        Change([&](Value& old) { old = std::move(value); });
    }
    void Change(const std::function<void(Value&)>& change) {
        const std::lock_guard lock(m_mutex);
        change(m_value);
    }

private:
    mutable std::mutex m_mutex;
    Value m_value{};
};

template <typename Driver>
Driver& Install(std::u16string_view name) {
    const auto driver = std::make_shared<Driver>();
    RegisterDevice(name, driver);
    return *driver;
}

inline GPS_POSITION FixAt(double latitude, double longitude) {
    return {.dwValidFields = 7, .dblLatitude = latitude, .dblLongitude = longitude};
}

class ScriptedGps final : public GpsDriver {
public:
    ScriptedGps() { state.Set(GPS_DEVICE{SERVICE_STATE_ON, u"GPS0:"}); }

    std::optional<GPS_DEVICE> GetState() override { return state.Get(); }
    HGPS Open() override {
        auto receiver = std::make_shared<Receiver>(*this);
        m_receiver = receiver;
        return receiver;
    }
    std::optional<std::size_t> IoControl(DWORD code, std::span<const std::byte> input, std::span<std::byte>) override {
        requests[code].assign(input.begin(), input.end());
        return 0;
    }
    bool IsOpen() const { return !m_receiver.expired(); }

    Shared<std::optional<GPS_DEVICE>> state;
    Shared<GPS_POSITION> reading;
    Shared<std::function<DWORD()>> onRead;  ///< answers the read's error code
    std::atomic<int> reads = 0;
    std::map<DWORD, std::vector<std::byte>> requests;

private:
    struct Receiver final : GpsReceiver {
        explicit Receiver(ScriptedGps& script) : script(script) {}
        DWORD GetPosition(GPS_POSITION& position, DWORD) override {
            const auto onRead = script.onRead.Get();
            position = script.reading.Get();
            ++script.reads;
            return onRead ? onRead() : ERROR_SUCCESS;
        }
        ScriptedGps& script;
    };

    std::weak_ptr<Receiver> m_receiver;
};

/// Answers each control code with the bytes that the test has given for it, and fails on any other.
class ScriptedLocationDriver final : public StreamDevice {
public:
    static constexpr DWORD kFirstPollCode = 100;

    struct Provider {
        std::u16string name;
        LONG accuracy = 0, power = 0, cost = 0;
        std::vector<int> features;
    };

    /// Each provider's poll code is kFirstPollCode plus its place in the list.
    static Record ProviderList(const std::vector<Provider>& providers) {
        Record list(460);
        list.Put<LONG>(8, LONG(providers.size()));
        for (std::size_t i = 0; i < providers.size(); ++i) {
            const std::size_t at = 12 + 56 * i;
            const auto& [name, accuracy, power, cost, features] = providers[i];
            list.PutText(at, name).Put(at + 32, accuracy).Put(at + 36, power).Put(at + 40, cost);
            list.Put<DWORD>(at + 52, DWORD(kFirstPollCode + i));
            for (const int feature : features)
                list.Put<BYTE>(at + 43 + feature, 1);
        }
        return list;
    }

    static Record PollReply(DWORD kind) { return Record(88).Put<DWORD>(0, 3).Put(8, kind); }
    static Record PollReply(float latitude, float longitude) {
        return PollReply(0).Put<BYTE>(32, 1).Put(36, latitude).Put<BYTE>(40, 1).Put(44, longitude);
    }

    void Answer(DWORD code, const Record& reply) {
        m_exchanges.Change([&](auto& all) { all[code].reply = reply; });
    }
    Record LastRequest(DWORD code) const { return m_exchanges.Get()[code].request; }
    int Requests(DWORD code) const { return m_exchanges.Get()[code].count; }

    /// Returns when a poll that began after this call has been taken in.
    bool AwaitPoll(DWORD code = kFirstPollCode) const {
        return WaitUntil([this, code, enough = Requests(code) + 2] { return Requests(code) >= enough; });
    }

    std::optional<std::size_t> IoControl(DWORD code, std::span<const std::byte> input,
                                         std::span<std::byte> output) override {
        std::optional<std::size_t> length;
        m_exchanges.Change([&](auto& all) {
            auto& [request, reply, count] = all[code];
            request.bytes.assign(input.begin(), input.end());
            ++count;
            if (reply && reply->bytes.size() <= output.size())
                length = std::ranges::copy(reply->bytes, output.begin()).out - output.begin();
        });
        return length;
    }

private:
    struct Exchange {
        Record request{0};
        std::optional<Record> reply;
        int count = 0;
    };

    Shared<std::map<DWORD, Exchange>> m_exchanges;
};
