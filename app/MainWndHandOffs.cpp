// What the journal asks of, and tells, the map program, the home screen and the help viewer.

#include <utility>

#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/WindowMessages.h"
#include "platform/base/Files.h"
#include "platform/base/Processes.h"
#include "ui/util/DebugLog.h"
#include "ui/util/RegKey.h"

namespace {

// Starts the map program as a picker of positions and fetches its answer, tells the home screen
// about new records, opens the help and formats dates. A pick has two halves, joined by the value
// name in m_mapAnswerName. PickOnGoogleMaps watches that value in the registry and starts the
// program; OnGMapPicked then reads and deletes the value through TakeMapAnswer and hands the
// position to the screen on top.
constexpr WCHAR kMapAnswerKey[] = u"Software\\Google\\GoogleMaps";
// In characters. Longer numbers in an answer are cut before they are parsed.
constexpr std::size_t kMaxNumberLength = 19;

std::u16string MapProgramPath() {
    std::u16string path = SHGetSpecialFolderPath(CSIDL_PROGRAM_FILES) + u"\\GoogleMaps\\GoogleMaps.exe";
    DebugLog(u"%s", path);
    return path;
}

// An unknown start leaves out the start option. A known one at 48.1, 11.5 is written as
// 48.100000,11.500000, latitude first.
std::u16string PickerArguments(Position start, std::u16string_view answerName, int zoomLevel) {
    std::u16string arguments = u"-LATLONGPICKER ";
    if (start.IsKnown())
        arguments += Format(u"-LATLONGPICKERSTARTPOS \"%f,%f\" ", start.latitude, start.longitude);
    return arguments + Format(u"-LATLONGRET \"%s\" -ZOOM \"%d\" -DISABLEMENUBAR", answerName, zoomLevel);
}

}  // namespace

bool MainWnd::HasGoogleMaps() {
    const bool present = GetFileAttributesW(MapProgramPath()).has_value();
    DebugLog(present ? u"Has Google Map." : u"No Google Map.");
    return present;
}

bool MainWnd::PickOnGoogleMaps(Position start) {
    CloseGMapNotification();
    // The tick count gives each pick a name of its own, so a late answer to an earlier pick is not
    // taken for this one.
    m_mapAnswerName = Format(u"%s%d", "Velmo_GMap_", GetTickCount());
    const SHELLEXECUTEINFO picker{MapProgramPath(), PickerArguments(start.IsKnown() ? start : GetCityNamePosition(),
                                                                    m_mapAnswerName, m_settings.mapZoomLevel)};

    // The key has to exist before it can be watched, and the watch has to stand before the program
    // starts, or a quick answer could be missed.
    if (RegKey(HKEY_LOCAL_MACHINE, kMapAnswerKey).Create()) {
        m_mapNotification =
            RegistryNotifyWindow(HKEY_LOCAL_MACHINE, kMapAnswerKey, m_mapAnswerName, GetHandle(), WM_GMAP_PICKED, 0);
    }
    if (!m_mapNotification) {
        LogFailure();
        m_mapAnswerName.clear();
        return false;
    }
    ShellExecuteEx(picker);
    return true;
}

// Clears the name first, so a second call returns nothing and leaves the registry alone.
std::u16string MainWnd::TakeMapAnswer() {
    const std::u16string name = std::exchange(m_mapAnswerName, {});
    if (name.empty())
        return {};
    RegKey key(HKEY_LOCAL_MACHINE, kMapAnswerKey);
    std::u16string answer = key.GetString(name);
    key.DeleteValue(name);
    return answer;
}

LRESULT MainWnd::OnGMapPicked(WPARAM, LPARAM) {
    // Closed before the value is deleted, since the deletion is a change too and would send the
    // message again.
    CloseGMapNotification();
    AcView* view = GetTopView();
    const std::u16string answer = view ? TakeMapAnswer() : u"";
    const std::size_t comma = answer.find(u',');
    if (comma != answer.npos) {
        // For 48.137154,11.576124 the comma is at 9, so the first 9 characters are the latitude
        // and the text from 10 on is the longitude. Without a comma the screen is not called.
        view->OnPickOnGMapsNotify(ParseDouble(answer.substr(0, std::min(comma, kMaxNumberLength))),
                                  ParseDouble(answer.substr(comma + 1, kMaxNumberLength)));
    }
    return 1;
}

void MainWnd::ChangeMosaroCategoryToShowNewItem(VG_CATEGORY category, UINT recordId) {
    DebugLog(u"%s(%u,%08X)", "MainWnd::ChangeMosaroCategoryToShowNewItem", category, recordId);
    // SendMessageW returns only after the home screen has handled the message.
    if (const HWND homeScreen = FindWindowW(kMosaroWindowClass, nullptr))
        SendMessageW(homeScreen, WM_MOSARO_NEW_RECORD, category, recordId);
    else
        LogFailure();
}

LRESULT MainWnd::OnHelp(WPARAM, LPARAM) {
    DebugLog(u"%s", "MainWnd::OnHelp");
    AcView* view = GetTopView();
    if (!view || !view->OnHelp())
        ShowHelp(u"Main_Contents");
    return 0;
}

std::u16string MainWnd::FormatDate(const SYSTEMTIME& localTime) const {
    // US English gets a fixed pattern, such as Mar 05, 2024. Other languages get the format of the
    // system's locale.
    const auto text = m_uiLanguage == kLanguageUsEnglish
                          ? GetDateFormatW(kLanguageUsEnglish, localTime, u"MMM dd',' yyyy")
                          : GetDateFormatW(GetSystemDefaultLCID(), localTime);
    if (!text)
        LogFailure(GetLastError());
    return text.value_or(u"");
}
