/*
 * Puts questions, warnings and notices to the user through one message box helper that also logs
 * each text, and opens the About box and the help page. The message boxes hold the caller until
 * they are answered. The About box comes from a library loaded for that one call, and each step
 * that fails on the way ends it silently.
 */
#include "app/Prompts.h"

#include <memory>

#include "engine/VestigaMgr.h"
#include "platform/base/Format.h"
#include "platform/base/Libraries.h"
#include "platform/base/Processes.h"
#include "platform/shell/AboutBox.h"
#include "platform/shell/Dialogs.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

constexpr int kFirstYear = 2008;

int BuildYear() {
    // The compiler writes __DATE__ as "Mmm dd yyyy", 11 characters, so the last four, from index
    // 7, are the year.
    constexpr std::string_view kBuildDate = __DATE__;
    return ParseLong(ToUtf16(kBuildDate.substr(kBuildDate.size() - 4)));
}

int ShowMessage(HWND owner, std::u16string_view text, TextId caption, UINT style) {
    DebugLog(u"Message: %s", text);
    return MessageBoxW(owner, text, LoadText(caption), style);
}

}  // namespace

bool AskYesNo(HWND owner, std::u16string_view question, TextId caption, DefaultAnswer byDefault) {
    const UINT style = MB_YESNO | MB_ICONQUESTION | (byDefault == DefaultAnswer::No ? MB_DEFBUTTON2 : 0);
    // Any result but IDYES counts as no, including the 0 of a box that could not be shown.
    return ShowMessage(owner, question, caption, style) == IDYES;
}

void ShowWarning(HWND owner, std::u16string_view text, TextId caption) {
    ShowMessage(owner, text, caption, MB_OK | MB_ICONWARNING);
}

void ShowInformation(HWND owner, std::u16string_view text, TextId caption) {
    ShowMessage(owner, text, caption, MB_OK | MB_ICONINFORMATION);
}

void ShowRecordLimitWarning(HWND owner) {
    ShowWarning(owner, Format(LoadText(IDS_RECORD_LIMIT), CVestigaMgr::kMaxRecords));
}

void ShowAboutBox(HWND owner) {
    // Declared before the box so that it is destroyed after it: the box's code and its release
    // function lie in this library, and must still be loaded when the box is released.
    const std::unique_ptr<Module, decltype(&FreeLibrary)> library(LoadLibraryW(kAboutLibrary), FreeLibrary);
    if (!library)
        return;
    const auto create = GetProcAddressAs<CreateAboutBoxFunction>(library.get(), kCreateAboutBoxOrdinal);
    const auto release = GetProcAddressAs<ReleaseAboutBoxFunction>(library.get(), kReleaseAboutBoxOrdinal);
    if (!create || !release)
        return;
    const std::unique_ptr<IAboutBox, ReleaseAboutBoxFunction*> box(create(), release);
    if (!box)
        return;
    box->SetProductName(LoadText(IDS_TITLE));
    box->SetYears(kFirstYear, BuildYear());
    box->Show(owner);
}

void ShowHelp(std::u16string_view anchor) {
    CreateProcessW(u"peghelp.exe", Format(u"file:Viravudi.htm#%s", anchor));
}
