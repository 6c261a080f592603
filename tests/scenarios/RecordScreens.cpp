/*
 * Drives the detail screen and the editor through keys, taps and commands, so that scenarios can
 * be written as steps. Steps that lead to another screen, a dialog or a recording wait for a log
 * line, a colour or a front window, so that the next step finds the journal ready. EnterBox, Erase
 * and TypeInTurn send keys and wait for nothing; TypeInTurn starts in the active box, so EnterBox
 * comes before it.
 */
#include "tests/scenarios/RecordScreens.h"

#include "platform/graphics/Theme.h"

namespace {

std::vector<std::string> PhoneOptions(std::vector<std::string> options, const std::vector<std::string>& arguments) {
    // A gpsd of the host's must not answer.
    options.insert(options.begin(), {"--gpsd", "127.0.0.1:1"});
    options.push_back("--");
    options.insert(options.end(), arguments.begin(), arguments.end());
    return options;
}

}  // namespace

RecordScreens::RecordScreens(std::vector<std::string> options, const std::vector<std::string>& arguments)
    : Journal(PhoneOptions(std::move(options), arguments)) {}

void RecordScreens::OpenEditor() {
    AwaitScreen("DetailView");
    Do(IDM_DETAIL_EDIT);
    AwaitScreen("EditView");
}

void RecordScreens::Save() {
    Do(IDM_EDIT_DONE);
    AwaitLog("EditView is popped from view stack.");
}

void RecordScreens::EnterBox(Box box) {
    Key("down");
    // The down key lands on the first box, so the enum's value is the number of enters still
    // needed: none for kName, three for kNote.
    for (int passed = 0; passed < box; ++passed)
        Key("enter");
}

void RecordScreens::Erase(int characters) {
    Type(std::string(characters, '\b'));
}

void RecordScreens::TypeInTurn(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        // Compares addresses, not words, so two equal texts still go into two boxes.
        if (&text != &texts.front())
            Key("enter");
        Type(text);
    }
}

void RecordScreens::ChooseCategory(VG_CATEGORY category) {
    // Categories stand 47 pixels apart: number 2 has its rim at x = 120.
    const POINT rim{26 + 47 * category, kBarHeight + 255};
    AwaitColor({rim.x + 23, rim.y}, RGB(226, 226, 226));
    AwaitColor(rim, theme::kPaper);
    TapAt(rim);
}

void RecordScreens::PickNewestPicture() {
    TapAt(kPhoto);
    AwaitDialog();
    Do(IDOK);
    AwaitLog("GetOpenFileNameEx end.");
}

void RecordScreens::RecordNote() {
    TapAt(kRecord);
    AwaitLog("Record start.");
    AwaitSecondOfSound();
    Shoot("editor-recording");
    TapAt(kRecord);
    AwaitLog("New Voice");
}

void RecordScreens::PickOnMap(const std::string& latitude, const std::string& longitude) {
    TapAt(kPickOnMap);
    AwaitDialog();
    Type(latitude);
    Key("down");
    Type(longitude);
    Do(IDOK);
    AwaitLog("EditView::OnPickOnGMapsNotify");
    AwaitJournal();
}

void RecordScreens::AwaitDialog() {
    ASSERT_TRUE(WaitForFront("Dialog"));
}

void RecordScreens::AwaitJournal() {
    ASSERT_TRUE(WaitForFront(kWindowClass));
}
