#pragma once

#include <optional>
#include <string>

#include "navplugins/tomtom/SdkParams.h"
#include "platform/base/Processes.h"

/// The ticket for a request that was sent.
struct CSdkReply {
    DWORD messageNumber;
};

/// Calls to the navigator through files in a folder that it watches. A request or reply is a ".message" file, and
/// counts only once its ".finished" marker is there.
class CSdkChannel {
public:
    CSdkChannel(std::string client, std::string server, DWORD processId = GetCurrentProcessId())
        : m_client(std::move(client)), m_server(std::move(server)), m_processId(processId) {}

    void BeginCall() { m_params.Clear(); }
    void AddParam(std::string_view text) { m_params.Append(text); }

    /// Nothing when the request could not be written whole.
    std::optional<CSdkReply> SendCall();

    bool IsReplyReady(const CSdkReply& ticket) const;

    /// Waits some ten seconds. A reply that does not come has no fields.
    const CSdkParams& ReadReply(const std::optional<CSdkReply>& ticket);

private:
    struct Files {
        std::string message;
        std::string marker;
    };

    Files FilesOf(std::string_view from, std::string_view to, DWORD number) const;
    Files ReplyFiles(const CSdkReply& ticket) const { return FilesOf(m_server, m_client, ticket.messageNumber); }

    std::string m_client;
    std::string m_server;
    DWORD m_processId;
    DWORD m_messageCounter = 0;
    CSdkParams m_params;
};

/// With its closing backslash.
std::string GetSdkFileCallsFolder();
