#pragma once

#include <optional>

#include <gmock/gmock.h>

#include "camera/tests/FakeCameraDriver.h"
#include "platform/base/Processes.h"
#include "platform/camera/CaptureProtocol.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"
#include "tests/support/Tools.h"

inline constexpr WCHAR kPhotoFolder[] = u"\\Temp";
inline constexpr WCHAR kPhoto[] = u"\\Temp\\photo.jpg";

/// Bytes of a record, put together field by field.
class Record {
public:
    Record& Words(std::initializer_list<DWORD> words);
    Record& Text(std::u16string_view text, std::size_t units);
    Record& Path(std::u16string_view text) { return Text(text, text.size() + 1); }
    Record& Zeros(std::size_t count);

    std::string bytes;
};

struct CameraReply {
    DWORD kind;
    std::string record;

    bool operator==(const CameraReply&) const = default;
};

void PrintTo(const CameraReply& reply, std::ostream* out);

/// The reply to a current request that failed.
CameraReply ErrorReply(DWORD code);

COLORREF PixelOf(const std::filesystem::path& file, int x, int y);

MATCHER_P2(IsNearColor, color, tolerance, "") {
    const auto near = [&](auto channel) { return std::abs(channel(arg) - channel(color)) <= tolerance; };
    return near(GetRValue) && near(GetGValue) && near(GetBValue);
}

/// A phone, and a window of the test that calls the real VestiCam.
class CameraTest : public testing::Test {
protected:
    ~CameraTest() override;

    void StartPhone(const std::vector<std::string>& options = {});
    void UseFakeDriver(DriverFault fault = DriverFault::None);

    /// These start the phone when it does not run yet.
    void Launch(std::u16string_view arguments = u"-velmoipc");
    void Open();
    void OpenAndRequest();

    IACW_REQUEST LongRequest() const;
    bool Send(DWORD kind, const std::string& record);
    bool Send(const IACW_REQUEST& request);

    /// Waits for the text after the place where the previous wait ended.
    [[nodiscard]] bool WaitForLog(std::string_view text);
    std::optional<CameraReply> WaitForReply();

    /// Also checks that there was no reply that the test has not taken.
    [[nodiscard]] bool WaitForExit();

    /// Waits for the warning box, and closes it.
    void DismissWarning(const std::string& screenshot = {});

    DebugOutput m_log;
    std::optional<TestPhone> m_phone;
    HWND m_caller{};
    HWND m_camera{};
    std::optional<Process> m_process;

private:
    std::size_t m_logRead = 0;
};
