/*
 * Turns a phone number or a position with its texts into one request to the platform, a call or a
 * program start. Neither path keeps state between calls. The map path measures its command line
 * without texts first, then fits the encoded texts into what is left, and formats the line a
 * second time with them.
 */
#include "engine/VestigaUtil.h"

#include "engine/Log.h"
#include "platform/base/Files.h"
#include "platform/base/Messaging.h"
#include "platform/base/Processes.h"

namespace {

constexpr std::size_t kMaxMapParametersLength = 519;

/// As much of the text as takes no more than `room` characters once it is encoded, and takes those off `room`.
std::string EncodeWithin(std::u16string_view text, std::size_t& room) {
    std::string encoded;
    // Encoding never shortens a text, so more units than `room` could not fit. Five units that
    // encode to three characters each, with a room of 10, go 15, 12, 9: three are kept and a room
    // of 1 is left. An empty text fits any room, so the count stops at zero at the latest.
    for (std::size_t units = std::min(text.size(), room);
         (encoded = PercentEncode(CutText(text, units))).size() > room;)
        --units;
    room -= encoded.size();
    return encoded;
}

// The texts must come encoded, since a raw quote or ampersand would end the argument or the field
// early.
std::u16string MapParameters(double latitude, double longitude, std::string_view title, std::string_view description,
                             std::string_view phone) {
    return Format(
        u"-URL \"https://maps.google.com/gmm/x?action=LOCN&title=%s&description=%s&phone=%s"
        u"&a=@latlon:%.8f,%.8f\"",
        title, description, phone, latitude, longitude);
}

}  // namespace

CVestigaUtil::CVestigaUtil() {
    Log(u"CVestigaUtil::CVestigaUtil");
}

CVestigaUtil::~CVestigaUtil() {
    Log(u"CVestigaUtil::~CVestigaUtil");
}

VGRet CVestigaUtil::PhoneDial(LPCWSTR number, LPCWSTR calledParty) {
    Log(u"%s(%s)", u"CVestigaUtil::PhoneDial", number);
    const LONG result = PhoneMakeCall({std::u16string(TextOrEmpty(number)), std::u16string(TextOrEmpty(calledParty))});
    if (result != 0) {
        LogFailure(number);
        return Failed(VG_FAIL, result);
    }
    Log(u"Dial %s.", number);
    return VG_OK;
}

VGRet CVestigaUtil::ShowOnMap(double latitude, double longitude, LPCWSTR title, LPCWSTR description, LPCWSTR phone) {
    Log(u"%s(%f, %f)", u"CVestigaUtil::ShowOnMap", latitude, longitude);
    const std::u16string folder = SHGetSpecialFolderPath(CSIDL_PROGRAM_FILES);
    const std::u16string program = folder + u"\\GoogleMaps\\GoogleMaps.exe";
    Log(u"%s", folder);
    Log(u"%s", program);

    // The texts share what the coordinates leave. The number is served first, since half of one is of no use.
    const std::size_t used = MapParameters(latitude, longitude, {}, {}, {}).size();
    // Huge coordinates can print to more than the limit by themselves. Without the cap the
    // unsigned subtraction would wrap around; with it the room is 0 and every text is dropped.
    std::size_t room = kMaxMapParametersLength - std::min(used, kMaxMapParametersLength);
    const std::string encodedPhone = EncodeWithin(TextOrEmpty(phone), room);
    const std::string encodedTitle = EncodeWithin(TextOrEmpty(title), room);
    const std::string encodedDescription = EncodeWithin(TextOrEmpty(description), room);
    const auto parameters = MapParameters(latitude, longitude, encodedTitle, encodedDescription, encodedPhone);
    Log(u"%s", parameters);

    ShellExecuteEx({program, parameters});
    return VG_OK;
}
