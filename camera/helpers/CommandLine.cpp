#include "camera/helpers/CommandLine.h"

#include <bit>

#include "camera/CamLog.h"
#include "camera/framework/CamRegistry.h"

namespace CamGFunc {
namespace {

constexpr DWORD kLastUsedMode = 255;

/// What follows the switch, which may begin with a slash or a dash.
std::optional<std::u16string_view> FindSwitch(std::u16string_view line, std::u16string_view name) {
    for (const WCHAR lead : {u'/', u'-'}) {
        if (const std::size_t at = line.find(lead + std::u16string(name)); at != line.npos)
            return line.substr(at + 1 + name.size());
    }
    return std::nullopt;
}

DWORD RequestedMode(std::u16string line) {
    constexpr std::pair<LPCWSTR, DWORD> kModes[] = {{u"i", 0}, {u"v", 1}, {u"m", 4},   {u"pa", 5},
                                                    {u"p", 3}, {u"t", 2}, {u"b", 6},   {u"s", 7},
                                                    {u"g", 8}, {u"d", 2}, {u"1vs", 9}, {u"c", kLastUsedMode}};
    for (std::size_t at = 0; (at = line.find(kIpcSwitch, at)) != line.npos;)
        line[at] = u' ';
    for (const auto& [name, mode] : kModes) {
        if (FindSwitch(line, name))
            return mode;
    }
    return 0;
}

bool PhoneCameraOffers(DWORD captureType) {
    constexpr int kProfileCount = 15;
    for (int profile = 1; profile <= kProfileCount; ++profile) {
        const auto type =
            RegReadDword(HKEY_LOCAL_MACHINE, Format(u"SOFTWARE\\Velmo\\Camera\\P%d\\CaptureType", profile));
        if (!type)
            break;
        if (*type == captureType)
            return RegReadDword(HKEY_LOCAL_MACHINE, Format(u"SOFTWARE\\Velmo\\Camera\\P%d\\Enable", profile))
                .value_or(0);
    }
    return false;
}

/// A number that is not allowed becomes 0.
std::optional<DWORD> NumberSwitch(std::u16string_view line, std::u16string_view name, std::u16string_view label,
                                  bool (*isAllowed)(DWORD) = nullptr) {
    const auto rest = FindSwitch(line, name);
    if (!rest)
        return std::nullopt;
    DWORD number = ParseUnsigned(*rest);
    if (isAllowed && !isAllowed(number))
        number = 0;
    HelperLog(u" : %s : %u", label, number);
    return number;
}

bool IsCaptureFormat(DWORD format) {
    constexpr DWORD kFormats = 2 | 8 | 16 | 32 | 4096;
    return std::has_single_bit(format) && (format & kFormats) != 0;
}

bool IsResolution(DWORD code) {
    constexpr DWORD kHighest = 2048;
    return std::has_single_bit(code) && code <= kHighest;
}

std::u16string Cleaned(std::u16string_view line) {
    constexpr WCHAR kPadding[] = u" \"";
    line = line.substr(0, line.find_last_not_of(kPadding) + 1);
    return std::u16string(line.substr(std::min(line.find_first_not_of(kPadding), line.size())));
}

}  // namespace

CommandLine ParseCommandLine(std::u16string_view line) {
    if (line.empty())
        return {};
    const DWORD mode = RequestedMode(std::u16string(line));
    HelperLog(u" : CMD LINE : %s", line);
    return {
        .captureMode = mode > kLastCaptureType || PhoneCameraOffers(mode) ? mode : 0,
        .cleaned = Cleaned(line),
        .isIpc = line.find(kIpcSwitch) != line.npos,
        .captureFormat = NumberSwitch(line, u"fmt", u"capture format", IsCaptureFormat),
        .resolution = NumberSwitch(line, u"r", u"resolution", IsResolution),
        .audio = NumberSwitch(line, u"_audio", u"Audio"),
        .jpegQuality = NumberSwitch(line, u"q", u"Jpeg quality"),
    };
}

}  // namespace CamGFunc
