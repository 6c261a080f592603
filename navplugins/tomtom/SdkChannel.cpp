/*
 * Exchanges calls with TomTom as pairs of files, a message and the marker that declares it whole.
 * SendCall numbers a request, and its ticket leads IsReplyReady and ReadReply to the reply with
 * the same process id and number. Request and reply share m_params, so the order is BeginCall,
 * AddParam, SendCall, ReadReply, and a reply must be used before the next call begins.
 */
#include "navplugins/tomtom/SdkChannel.h"

#include "navplugins/common/Polling.h"
#include "navplugins/tomtom/SdkFile.h"
#include "platform/base/Format.h"
#include "platform/base/SystemInfo.h"

namespace {

std::string FindTomTomFolder() {
    static const bool isSmartphone = EqualNoCase(SystemParametersInfoW(SPI_GETPLATFORMTYPE), u"Smartphone");
    const std::string usual = "\\TomTom";
    // Only a Smartphone without \TomTom is searched, one level deep: the first folder with a
    // TomTom folder inside is taken.
    if (isSmartphone && !IsDirectory(usual)) {
        for (const FileInfo& entry : FindFiles(u"\\*.*")) {
            const std::string inside = '\\' + ToUtf8(entry.name) + usual;
            if (entry.isDirectory && !entry.name.starts_with(u'.') && IsDirectory(inside))
                return inside;
        }
    }
    return usual;
}

bool WriteWithTerminator(const std::string& path, const std::string& text) {
    CSdkFile file;
    // Closing can fail as well, so its result counts before the file is taken as whole.
    if (file.Create(path) == 0 && file.Write(text + '\0') >= 0 && file.Close() == 0)
        return true;
    RemoveFile(path);
    return false;
}

}  // namespace

std::string GetSdkFileCallsFolder() {
    return FindTomTomFolder() + "\\SdkFileCalls\\";
}

std::optional<CSdkReply> CSdkChannel::SendCall() {
    // Counts up even when sending fails, so the next attempt gets new names; the first call is
    // number 1.
    const CSdkReply ticket{++m_messageCounter};
    if (!CreateDirectoryW(ToUtf16(GetSdkFileCallsFolder())))
        return std::nullopt;

    // Process ids come round again, so an earlier journal may have left files under these very names.
    const Files request = FilesOf(m_client, m_server, ticket.messageNumber);
    const Files reply = ReplyFiles(ticket);
    // The order matters: old markers and replies go first, then the message is written, and the
    // marker comes last because it releases the request. The first failure stops the chain, so a
    // message that was cut short gets no marker.
    const bool sent = RemoveFile(request.marker) && RemoveFile(reply.marker) && RemoveFile(reply.message) &&
                      WriteWithTerminator(request.message, m_params.Text()) &&
                      WriteWithTerminator(request.marker, "finish\n");
    return sent ? std::optional(ticket) : std::nullopt;
}

bool CSdkChannel::IsReplyReady(const CSdkReply& ticket) const {
    return CSdkFile().Open(ReplyFiles(ticket).marker) == 0;
}

const CSdkParams& CSdkChannel::ReadReply(const std::optional<CSdkReply>& ticket) {
    constexpr int kPauses = 100;
    constexpr DWORD kPause = 100;
    constexpr std::uint64_t kLongestLine = 1 << 20;

    m_params.Clear();
    if (!ticket || !Poll(kPauses, kPause, [&] { return IsReplyReady(*ticket); }))
        return m_params;

    const Files reply = ReplyFiles(*ticket);
    std::string line;
    // ReadLine sets aside the whole limit before it reads, so the limit is the file's size but at
    // most 1 MiB.
    if (CSdkFile file; file.Open(reply.message) == 0 && file.ReadLine(line, std::min(file.Size(), kLongestLine)) > 0)
        m_params.Parse(line);
    // The marker goes first, so that it does not stand for a message that is already gone.
    RemoveFile(reply.marker);
    RemoveFile(reply.message);
    return m_params;
}

CSdkChannel::Files CSdkChannel::FilesOf(std::string_view from, std::string_view to, DWORD number) const {
    // Replies swap the two names: "TomTomNavigationServer.Start Application.512.1.message" answers
    // request 1 of process 512.
    const std::string folder = GetSdkFileCallsFolder();
    return {folder + ToUtf8(Format(u"%s.%s.%u.%u.message", from, to, m_processId, number)),
            folder + ToUtf8(Format(u"%s.%s.%u.%u.finished", from, to, m_processId, number))};
}
