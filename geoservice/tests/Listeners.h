#pragma once

#include <list>

#include "geoservice/VelmoGeoService.h"
#include "geoservice/tests/ScriptedDrivers.h"
#include "platform/base/Lasting.h"

/// Counts what it is told, after doing what the test wants done inside the call.
class TestListener final : public GPS_ListenerInterface, public INetworkListener {
public:
    using Action = std::function<void(TestListener&)>;

    /// It lasts as long as the process, since a thread that was abandoned may still be inside it when the test ends.
    static TestListener& Make(Action action = {}) {
        return Lasting<std::list<TestListener>>().emplace_back(std::move(action));
    }

    explicit TestListener(Action action) : m_action(std::move(action)) {}

    void OnUpdateLongiLati(GPS_POSITION fix) override { OnNetworkPosition(fix.dblLatitude, fix.dblLongitude); }
    void OnNetworkPosition(double latitude, double longitude) override {
        position.Set({latitude, longitude});
        ++begun;
        if (m_action)
            m_action(*this);
        ++calls;
    }

    bool AwaitCalls(int count) const {
        return WaitUntil([&] { return calls >= count; });
    }

    Shared<std::pair<double, double>> position;
    std::atomic<int> begun = 0;
    std::atomic<int> calls = 0;

private:
    const Action m_action;
};
