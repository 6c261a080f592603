/*
 * Sends TomTom's functions as requests whose first field is the function's name, and waits in Call
 * for the answer. Status says whether an answer came, value what it was, so a refusal has status 0
 * and a negative value.
 */
#include "navplugins/tomtom/SdkApi.h"

#include "navplugins/tomtom/TomTomProgram.h"
#include "platform/base/Text.h"

CSdkApi::Result CSdkApi::NavigateToCoordinates(LONG longitude, LONG latitude, std::string_view name) {
    return Call({"NavigateToCoordinatesV01", std::to_string(longitude), std::to_string(latitude), name});
}

CSdkApi::Result CSdkApi::NavigateToHome() {
    return Call({"NavigateToHomeV01"});
}

CSdkApi::Result CSdkApi::SwitchToMenuView(int menu) {
    return Call({"SwitchToMenuViewV01", std::to_string(menu)});
}

CSdkApi::Result CSdkApi::Call(std::initializer_list<std::string_view> parameters) {
    // Has to come before BeginCall, because a start sends a call of its own through the same
    // channel and overwrites its fields.
    if (const int started = StartTomTomVisible(m_channel); started != 0)
        return {kTomTomNotSent, started};

    m_channel.BeginCall();
    for (const std::string_view parameter : parameters)
        m_channel.AddParam(parameter);
    const std::optional<CSdkReply> ticket = m_channel.SendCall();
    if (!ticket)
        return {kTomTomNotSent, kTomTomNotSent};

    const CSdkParams& reply = m_channel.ReadReply(ticket);
    // A wait that ran out leaves no fields and ends here too.
    if (reply.Count() != 1)
        return {kTomTomNoReply, kTomTomNoReply};
    return {0, ParseLong(ToUtf16(reply.Field(0)))};
}
