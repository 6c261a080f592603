/*
 * Drives the real camera program from a window of the test and collects its answers. Requests go
 * out as WM_COPYDATA messages, and replies come back the same way to CallerProcedure, which queues
 * them in g_replies until WaitForReply takes them in order of arrival. The log is followed in
 * step, with m_logRead marking how far it has been used. The queue is a global that outlives a
 * single fixture, so WaitForExit fails when a reply is left in it.
 */
#include "camera/tests/CameraFixture.h"

#include <deque>

#include "platform/base/Text.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/Windows.h"

namespace {

std::deque<CameraReply> g_replies;

LRESULT CallerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);
    const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // The bytes are copied, because the sender's data is valid only while this message is being
    // handled.
    g_replies.push_back({DWORD(data.dwData), {static_cast<const char*>(data.lpData), data.cbData}});
    return 1;
}

}  // namespace

Record& Record::Words(std::initializer_list<DWORD> words) {
    bytes.append(reinterpret_cast<const char*>(words.begin()), words.size() * sizeof(DWORD));
    return *this;
}

// `units` must be at least the length of the text, as the difference is unsigned. "abc" in 8 units
// gives 6 bytes of text and 10 of zeros.
Record& Record::Text(std::u16string_view text, std::size_t units) {
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR));
    return Zeros((units - text.size()) * sizeof(WCHAR));
}

Record& Record::Zeros(std::size_t count) {
    bytes.append(count, '\0');
    return *this;
}

void PrintTo(const CameraReply& reply, std::ostream* out) {
    *out << reply.kind << ", " << reply.record.size()
         << " bytes: " << testing::PrintToString(reply.record.substr(0, 64));
}

// The record is 8 + 544 = 552 bytes long. Tests compare it whole, so a failed request must leave
// all but the code at zero.
CameraReply ErrorReply(DWORD code) {
    return {48002, Record().Words({0, code}).Zeros(544).bytes};
}

// Reads the one pixel as three raw bytes. Output of another length gives CLR_NONE.
COLORREF PixelOf(const std::filesystem::path& file, int x, int y) {
    const std::string place = "1x1+" + std::to_string(x) + "+" + std::to_string(y);
    const std::string pixel = Convert({file, "-crop", place, "-depth", "8", "rgb:-"});
    return pixel.size() == 3 ? RGB(pixel[0], pixel[1], pixel[2]) : CLR_NONE;
}

CameraTest::~CameraTest() {
    if (m_caller)
        DestroyWindow(m_caller);
    // The phone goes first and the process is waited for next, so that the log is searched only
    // after the program has written its last line.
    m_phone.reset();
    if (m_process)
        m_process->ended.Wait();
    for (const char* sign : {"Sanitizer", "runtime error", "signal 6", "signal 11"})
        EXPECT_FALSE(m_log.Has(sign)) << sign;
}

void CameraTest::StartPhone(const std::vector<std::string>& options) {
    m_phone.emplace(TestPhone::Idle, options);
    RegisterClassW({u"Caller", CallerProcedure, GetStockObject(WHITE_BRUSH)});
    m_caller = CreateWindowExW(0, u"Caller", u"Caller", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, HWND{});
}

// The fault travels through the registry, because the driver runs in the camera's process and not
// in the test's.
void CameraTest::UseFakeDriver(DriverFault fault) {
    InstallOnPhone(TestPeer("FakeCameraDriver"), u"\\Windows\\VelmoCamera1.dll");
    SetDriverFault(fault);
}

void CameraTest::Launch(std::u16string_view arguments) {
    if (!m_phone)
        StartPhone();
    m_process = CreateProcessW(u"VestiCam.exe", arguments);
    ASSERT_TRUE(m_process);
}

void CameraTest::Open() {
    Launch();
    ASSERT_TRUE(PumpUntil([&] { return (m_camera = FindWindowW(u"VESTI_CAM", nullptr)) != HWND{}; }));
}

void CameraTest::OpenAndRequest() {
    Open();
    ASSERT_TRUE(Send(LongRequest()));
    ASSERT_TRUE(WaitForLog("Prepare to enter camera view"));
}

IACW_REQUEST CameraTest::LongRequest() const {
    IACW_REQUEST request{.cbSize = sizeof request, .hWndToNotify = m_caller, .nFileType = kFileTypeJpeg};
    CopyText(request.szSaveFolder, kPhotoFolder);
    CopyText(request.szFilename, u"photo.jpg");
    return request;
}

// SendMessageW returns after the camera has handled the message, so the local structure and the
// record live long enough. Only an answer of 1 counts as accepted.
bool CameraTest::Send(DWORD kind, const std::string& record) {
    const COPYDATASTRUCT data{kind, DWORD(record.size()), record.data()};
    return SendMessageW(m_camera, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) == 1;
}

bool CameraTest::Send(const IACW_REQUEST& request) {
    return Send(IACW_DATA_REQUEST, {reinterpret_cast<const char*>(&request), sizeof request});
}

// A line that is awaited twice must appear twice. A wait that fails leaves the mark where it was.
bool CameraTest::WaitForLog(std::string_view text) {
    std::size_t found = std::string::npos;
    if (!PumpUntil([&] { return (found = m_log.Text().find(text, m_logRead)) != std::string::npos; }))
        return false;
    m_logRead = found + text.size();
    return true;
}

std::optional<CameraReply> CameraTest::WaitForReply() {
    if (!PumpUntil([] { return !g_replies.empty(); }))
        return std::nullopt;
    const CameraReply reply = g_replies.front();
    g_replies.pop_front();
    return reply;
}

// Needs a launch before it. The process list is checked too, so that a later launch in the same
// test finds no earlier VestiCam.exe still listed.
bool CameraTest::WaitForExit() {
    const auto isGone = [&] { return std::ranges::count(ListProcesses(), u"VestiCam.exe") == 0; };
    return PumpUntil([&] { return m_process->ended.Wait(0) && isGone(); }) && g_replies.empty();
}

// Replies are checked before the box is closed. The one that closing it brings about is still to
// come, and the test can wait for it afterwards.
void CameraTest::DismissWarning(const std::string& screenshot) {
    ASSERT_TRUE(m_phone->WaitForFront("Dialog"));
    // A command that it lacks, to let the box paint itself and any reply come in.
    EXPECT_FALSE(m_phone->TryChoose(IDYES));
    EXPECT_TRUE(g_replies.empty()) << "The caller would come forward and hide the warning.";
    if (!screenshot.empty())
        m_phone->Shoot(screenshot);
    ASSERT_TRUE(m_phone->Choose(IDOK));
}
