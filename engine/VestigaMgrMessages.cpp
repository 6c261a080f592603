// The manager's hand-offs to the message composer.

#include "engine/GeoCodeUtility.h"
#include "engine/Log.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Messaging.h"
#include "platform/base/Registry.h"

namespace {

// Builds messages from a record and opens the composer with them. Each of the three senders
// chooses a body and attachments, and MakeMessage adds the subject and the account settings of its
// kind. Nothing is reported to the caller: a null item or a composer that fails is only logged.
constexpr std::size_t kMaxBodyLength = 1023;

struct MessageKind {
    // Put before the setting's name: "SMS" and "AccountName" make "SMSAccountName".
    std::u16string_view settingPrefix;
    std::u16string_view logTag;
};

constexpr MessageKind kTextMessage{u"SMS", u"SMS"};
constexpr MessageKind kMultimediaMessage{u"MMS", u"MMS"};
constexpr MessageKind kEmail{u"Email", u"EMAIL"};

std::u16string ComposerSetting(const MessageKind& kind, std::u16string_view suffix) {
    constexpr std::u16string_view kKey = u"SOFTWARE\\ArcSoft\\ArcSoft MMS UA\\Config\\UI";
    constexpr std::size_t kMaxLength = 64;
    const auto value = RegistryGetString(HKEY_LOCAL_MACHINE, kKey, std::u16string(kind.settingPrefix).append(suffix));
    // A setting that cannot be read becomes an empty text, and the message is composed all the
    // same.
    return std::u16string(CutText(value.value_or(u""), kMaxLength));
}

std::u16string PositionText(const CVestigaItem& item) {
    // Exactly 0, 0 stands for no position. A place on the equator with another longitude is still
    // written.
    if (item.GetGeoNS() == 0 && item.GetGeoEW() == 0)
        return {};
    GeoCode_DMS position;
    CGeoCodeUtility::GeoCodeToDMS({item.GetGeoEW(), item.GetGeoNS()}, &position);
    // The names bind in the order of declaration, latitude first.
    const auto& [north, east] = position;
    // The seconds are cut, not rounded, so they never show as 60. A latitude of 48.75 gives
    // 48°45'0"N.
    return Format(u"%u°%u'%u\"%c, %u°%u'%u\"%c", north.degrees, north.minutes, static_cast<UINT>(north.seconds),
                  north.hemisphere == GEO_NORTH ? u'N' : u'S', east.degrees, east.minutes,
                  static_cast<UINT>(east.seconds), east.hemisphere == GEO_EAST ? u'E' : u'W');
}

std::u16string FullBody(const CVestigaItem& item) {
    return Format(u"%s\r\n%s\r\n%s\r\n%s", item.GetName(), item.GetPhone(), item.GetAddress(), PositionText(item));
}

/// Empty paths among the attachments are left out.
MAILCOMPOSEFIELDS MakeMessage(const MessageKind& kind, const CVestigaItem& item, std::u16string_view body,
                              std::vector<std::u16string> attachments) {
    // The senders pass the paths as the item holds them, and a record without a photo or voice
    // note has an empty one.
    std::erase(attachments, u"");
    MAILCOMPOSEFIELDS message{.subject = item.GetName(),
                              .body = std::u16string(CutText(body, kMaxBodyLength)),
                              .attachments = std::move(attachments),
                              .account = ComposerSetting(kind, u"AccountName"),
                              .messageClass = ComposerSetting(kind, u"ClassName")};
    Log(u"ARCSOFT_CLASSNAME_%s:%s ARCSOFT_ACCNTNAME_%s:%s", kind.logTag, message.messageClass, kind.logTag,
        message.account);
    return message;
}

void Compose(const MAILCOMPOSEFIELDS& message) {
    // S_OK alone counts as success; other success codes are logged too.
    if (const HRESULT result = MailComposeMessage(message); result != S_OK)
        LogFailure(result);
}

}  // namespace

void CVestigaMgr::SendSMS(const CVestigaItem* item) {
    if (!item)
        return LogFailure();
    // The name is left out of this body, as it is already the subject.
    const auto body = Format(u"\n%s\n%s\n%s", item->GetPhone(), item->GetAddress(), PositionText(*item));
    Compose(MakeMessage(kTextMessage, *item, body, {}));
}

void CVestigaMgr::SendMMS(const CVestigaItem* item) {
    if (!item)
        return LogFailure();
    // A voice note is not sent this way; only the e-mail carries it.
    Compose(MakeMessage(kMultimediaMessage, *item, FullBody(*item), {item->GetThumbnailPath()}));
}

void CVestigaMgr::SendEMail(const CVestigaItem* item) {
    if (!item)
        return LogFailure();
    auto message = MakeMessage(kEmail, *item, FullBody(*item), {item->GetThumbnailPath(), item->GetVoicePath()});
    // The composer lets the user choose among the e-mail accounts.
    message.account.clear();
    message.messageClass.clear();
    Compose(message);
}
