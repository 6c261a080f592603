#include "platform/base/Messaging.h"

#include "platform/base/Host.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kTextMessageClass = u"IPM.SMStext";

HRESULT ResultOf(bool handedOver) {
    return handedOver ? S_OK : E_FAIL;
}

HRESULT ComposeEmail(const MAILCOMPOSEFIELDS& message) {
    std::vector<std::string> arguments{"xdg-email", "--utf8"};
    for (const std::u16string& path : message.attachments) {
        const auto file = host::PathForReading(path);
        if (!file)
            return E_INVALIDARG;
        arguments.insert(arguments.end(), {"--attach", std::filesystem::absolute(*file)});
    }
    // The texts travel encoded in the address. Given with --subject and --body they would pass through the script's
    // echo, which eats backslashes and "-n"; it would also refuse an empty text and obey one that reads "--help".
    arguments.push_back("mailto:?subject=" + PercentEncode(message.subject) + "&body=" + PercentEncode(message.body));
    return ResultOf(host::Launch(arguments).has_value());
}

}  // namespace

HRESULT MailComposeMessage(const MAILCOMPOSEFIELDS& message) {
    if (!EqualNoCase(message.messageClass, kTextMessageClass))
        return ComposeEmail(message);
    return ResultOf(host::OpenAddress("sms:?body=" + PercentEncode(message.subject + message.body)));
}

LONG PhoneMakeCall(const PHONEMAKECALLINFO& call) {
    // A tel: address may hold punctuation that helps the eye, but no blanks.
    std::u16string number = call.destination;
    std::erase_if(number, IsSpace);
    if (number.empty())
        return E_INVALIDARG;
    return ResultOf(host::OpenAddress("tel:" + PercentEncode(number, "+*()")));
}
