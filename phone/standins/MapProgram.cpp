// The map program. It has no map of its own: a place is shown by the desktop's, and picked by its coordinates.
//
//     GoogleMaps.exe -URL "https://...@latlon:48.137,11.575"
//     GoogleMaps.exe -LATLONGPICKER [-LATLONGPICKERSTARTPOS "48.137,11.575"] -LATLONGRET "value name"

#include <cstdlib>

#include "phone/standins/PositionDialog.h"
#include "platform/base/Debug.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "platform/shell/Resources.h"
#include "platform/windows/WinMain.h"
#include "platform/windows/Windows.h"

namespace {

constexpr WCHAR kWindowClass[] = u"GoogleMapsMobile";
constexpr WCHAR kAnswerKey[] = u"Software\\Google\\GoogleMaps";
constexpr std::u16string_view kPositionMark = u"@latlon:";
// Lies outside the range of real coordinates, so it cannot be mistaken for a place.
constexpr MapPosition kNothingPicked{2147.483647, 2147.483647};
constexpr UINT kTitleText = 3;

/// The word after the switch; empty when there is none.
std::u16string_view ValueOf(const std::vector<std::u16string>& words, std::u16string_view name) {
    // The distance to the end is 0 if the switch is missing and 1 if it is the last word; in both
    // cases no value follows.
    const auto found = std::ranges::find(words, name);
    return words.end() - found > 1 ? found[1] : std::u16string_view();
}

bool ShowPlace(std::u16string_view url) {
    // The last mark counts. From "@latlon:48.137,11.575" the text behind the mark becomes
    // "geo:48.13700000,11.57500000".
    const std::size_t mark = url.rfind(kPositionMark);
    const auto place = mark == url.npos ? std::nullopt : MapPosition::Parse(url.substr(mark + kPositionMark.size()));
    return place && host::OpenAddress(ToUtf8(Format(u"geo:%.8f,%.8f", place->latitude, place->longitude)));
}

bool PickPlace(std::optional<MapPosition> start, std::u16string_view answerName) {
    // The window is there to own the dialog, and needs no behaviour of its own.
    RegisterClassW({kWindowClass, DefWindowProcW, GetStockObject(WHITE_BRUSH)});
    const HWND window = CreateWindowExW(WS_EX_LEFT, kWindowClass, LoadStringW(nullptr, kTitleText).value_or(u""),
                                        WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, {});
    // Cancelling gives kNothingPicked, which is written like a place, so the value is set in
    // either case.
    const MapPosition picked = AskForPosition(window, start).value_or(kNothingPicked);
    // Comes before the registry is written, so the window has gone by the time the answer appears.
    DestroyWindow(window);
    // Tells whether the answer was written, not whether a place was picked.
    return RegistrySetValue(HKEY_LOCAL_MACHINE, kAnswerKey, answerName,
                            Format(u"%f,%f", picked.latitude, picked.longitude));
}

}  // namespace

int WinMain(HINSTANCE, HINSTANCE, LPCWSTR commandLine, int) {
    const auto words = SplitCommandLine(TextOrEmpty(commandLine));
    // The name for the answer decides between the two uses; -LATLONGPICKER itself is not looked
    // at. Without a name the address is shown.
    const std::u16string_view answerName = ValueOf(words, u"-LATLONGRET");
    // A start position that is missing or cannot be read does not matter: the dialog then begins
    // with empty fields.
    if (answerName.empty() ? ShowPlace(ValueOf(words, u"-URL"))
                           : PickPlace(MapPosition::Parse(ValueOf(words, u"-LATLONGPICKERSTARTPOS")), answerName))
        return EXIT_SUCCESS;
    NKDbgPrintfW(u"GoogleMaps: cannot serve \"%s\"\n", commandLine);
    return EXIT_FAILURE;
}
