#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/ResourceIds.h"
#include "platform/windows/Display.h"
#include "platform/windows/Messages.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestMicrophone.h"
#include "tests/support/TestPhone.h"
#include "tests/support/TestRecords.h"

/// The journal on a real phone, with the steps that scenarios share. Each returns when the journal has acted on it. One
/// that does not come about throws, which ends the test with the debug log.
///
/// Records go into the store, and are read back, with TestRecords.h.
class Journal : public TestPhone {
public:
    static constexpr char kWindowClass[] = "VelmoVestiga";

    /// The options are those of `phone start`; the journal's own follow "--".
    explicit Journal(const std::vector<std::string>& options = {}) : TestPhone(WithJournal, options) {}

    /// Starts the program a second time, and waits for that to end.
    static void StartAgain(std::vector<std::string> arguments = {});

    /// Of the journal that the phone has started.
    int ProcessId();

    /// The text comes after whatever was awaited before.
    void AwaitLog(const std::string& text);

    /// Whether the text is anywhere in the log by now.
    bool HasLogged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    /// A screen, by the name of its class, comes into view.
    void AwaitScreen(const std::string& name) { AwaitLog(name + "::OnViewShow()"); }
    void AwaitExit() { AwaitLog("WinMain end."); }

    /// The pixel shows about that colour, allowing for JPEG and the 16-bit screen.
    void AwaitColor(POINT point, COLORREF color);

    /// The recording that runs has become that long.
    void AwaitSecondOfSound();

    /// A soft key, a menu item or a dialog's button.
    void Do(int command);
    void TapAt(POINT point) { Tap(point.x, point.y); }

    /// A message box or dialog with that text of the journal's appears. The arguments fill its format.
    void AwaitMessage(TextId text, const std::vector<std::string>& arguments = {});
    void Answer(TextId text, int button, const std::vector<std::string>& arguments = {});

    // From the category screen
    void OpenCategory(VG_CATEGORY category);

    // On the list screen, whose rows count from the top of the screen
    static constexpr int kRowHeight = 56;
    static constexpr POINT Thumbnail(int row) { return {34, kBarHeight + row * kRowHeight + kRowHeight / 2}; }
    void AwaitSelectedRow(int row);
    void TapRow(int row) { TapAt(Thumbnail(row)); }

    // In the camera
    void TakePhoto();
    void CancelPhoto();

private:
    void AwaitCamera();
};

/// Of a record's voice note.
HeardSound Hear(const std::string& note, Silence silence = Silence::Kept);

/// A picture of one colour for --camera. Another call changes what the camera sees from its next start on.
std::string CameraScene(COLORREF color);
