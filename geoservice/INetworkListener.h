#pragma once

/// What a program implements to be told when the network position changes.
class INetworkListener {
public:
    /// Called on a thread of the location service. Unlike in its other calls, the latitude comes first.
    virtual void OnNetworkPosition(double latitude, double longitude) = 0;

protected:
    ~INetworkListener() = default;
};
