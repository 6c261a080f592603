#pragma once

#include <initializer_list>

#include "navplugins/tomtom/SdkChannel.h"

/// The navigator's functions. Each starts it first, when it is not running.
class CSdkApi {
public:
    struct Result {
        int status;  ///< 0 when the navigator has answered
        int value;   ///< its answer, or why there is none
    };

    explicit CSdkApi(CSdkChannel& channel) : m_channel(channel) {}

    /// In hundred-thousandths of a degree.
    Result NavigateToCoordinates(LONG longitude, LONG latitude, std::string_view name);
    Result NavigateToHome();
    Result SwitchToMenuView(int menu);

private:
    Result Call(std::initializer_list<std::string_view> parameters);

    CSdkChannel& m_channel;
};
