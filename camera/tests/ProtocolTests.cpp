/*
 * Sends the camera requests as raw messages, as a calling program would, and compares the replies
 * byte for byte. Message 47000 is the old form, answered by 48000; 47003 is the newer one, in a
 * short and a long layout, answered by 48002. A served request ends with the application's exit,
 * while a refused one leaves it open for the next. The last test feeds the request parser
 * directly, without a phone.
 */
#include "camera/CCameraAP.h"
#include "camera/tests/CameraFixture.h"
#include "platform/base/Files.h"

namespace {

class Protocol : public CameraTest {
protected:
    // The fake driver has to be in place before a test opens the camera.
    Protocol() { UseFakeDriver(); }

    std::optional<CameraReply> Capture(DWORD kind, const Record& request) {
        EXPECT_TRUE(Send(kind, request.bytes));
        // The key must wait for the camera view: pressed while no request is being served, it
        // takes no photo.
        EXPECT_TRUE(WaitForLog("Prepare to enter camera view"));
        m_phone->Key("enter");
        return WaitForReply();
    }
};

DWORD Length(std::u16string_view path) {
    return DWORD(2 * (path.size() + 1));
}

TEST_F(Protocol, OldRequestGetsTheOldReplyAndItsCallerComesForward) {
    constexpr WCHAR kPath[] = u"\\Temp\\_Viravudi_Temp_.jpg";
    Open();
    // The old request is seven words and a folder of 260 characters, 28 + 520 = 548 bytes. It
    // names no file, so the photo gets the fixed name. The reply ends in the size of the photo,
    // 400 by 400, and the path.
    EXPECT_EQ(Capture(47000, Record().Words({m_caller, 0, 2, 0, 0, 0, 0}).Text(u"\\Temp\\", 260)),
              (CameraReply{48000, Record().Words({0, Length(kPath), 2, 400, 400}).Path(kPath).bytes}));
    EXPECT_EQ(GetForegroundWindow(), m_caller);
    EXPECT_TRUE(WaitForExit());
    EXPECT_EQ(Convert({HostPath(kPath), "-format", "%Q", "info:"}), "90");
}

TEST_F(Protocol, ShortRequestForAMissingFolderSavesInMyPictures) {
    constexpr WCHAR kPath[] = u"\\My Documents\\My Pictures\\_Viravudi_Temp_.jpg";
    Open();
    // The first word is the size of the request: 32 + 520 + 4 = 556. In the reply it is 552, which
    // leaves out the path at the end; the third word gives the length of that.
    EXPECT_EQ(
        Capture(47003, Record().Words({556, m_caller, 2, 3, 2, 0x100, 0, 0}).Text(u"\\Nowhere", 260).Words({0})),
        (CameraReply{48002, Record().Words({552, 0, Length(kPath), 0, 2, 2, 0, 0}).Zeros(520).Path(kPath).bytes}));
    EXPECT_TRUE(WaitForExit());
    EXPECT_EQ(Convert({HostPath(kPath), "-format", "%Q", "info:"}), "80");
}

TEST_F(Protocol, LongRequestNamesTheFileAndGetsTheProfileBack) {
    // The profile's values come back in the reply: the capture type as 4, the limit as 3 * 1024 =
    // 3072. The registry must still hold 3 afterwards.
    for (const auto& [name, value] :
         {std::pair{u"Enable", 1}, {u"CaptureType", 4}, {u"EnableRecLimit", 1}, {u"RecLimitSize", 3}})
        RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\P1", name, DWORD(value));
    Open();
    Record request;
    request.Words({1604, m_caller, 102, 0, 0, 0, 0, 0}).Text(kPhotoFolder, 260).Words({0, 0});
    // These fields bring the request to its stated size: 560 + 2 + 520 + 520 + 2 = 1604.
    request.Text(u"\3", 1).Text(u"Title", 260).Text(u"photo.jpg", 260).Zeros(2);
    EXPECT_EQ(
        Capture(47003, request),
        (CameraReply{
            48002,
            Record().Words({552, 0, Length(kPhoto), 4, 0, 0, 0, 3072}).Text(kPhotoFolder, 260).Path(kPhoto).bytes}));
    EXPECT_TRUE(WaitForExit());
    EXPECT_EQ(Convert({HostPath(kPhoto), "-format", "%Q", "info:"}), "40");
    EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VestiCam\\P1", u"RecLimitSize"), 3u);
}

TEST_F(Protocol, RefusesWhatItCannotServeAndStaysOpen) {
    Open();
    // Each length is right for another kind: 556 belongs to 47003 and 548 to 47000. The third has
    // a good length but an unknown kind.
    EXPECT_FALSE(Send(47000, Record().Zeros(556).bytes));
    EXPECT_FALSE(Send(47003, Record().Zeros(548).bytes));
    EXPECT_FALSE(Send(47001, Record().Zeros(1604).bytes));

    // When a path was asked for and there is none, the caller is told of a cancellation.
    const struct {
        // A pointer to a member lets each case spoil one field of a request that is otherwise
        // good.
        DWORD IACW_REQUEST::*field;
        DWORD value, code;
    } cases[] = {{&IACW_REQUEST::nDataType, 1, 4},
                 {&IACW_REQUEST::nOrientation, 1, 1},
                 {&IACW_REQUEST::nFileType, 1, 1},
                 {&IACW_REQUEST::dwVideoLimitSize, 5, 1}};
    for (const auto& [field, value, code] : cases) {
        IACW_REQUEST request = LongRequest();
        request.*field = value;
        // The message itself is accepted; the error arrives as a reply, and the same camera then
        // takes the next case.
        ASSERT_TRUE(Send(request));
        EXPECT_EQ(WaitForReply(), ErrorReply(code));
    }

    m_phone->Key("enter");
    ASSERT_TRUE(WaitForLog("nID=4021"));
    ASSERT_TRUE(m_phone->Choose(IDM_CANCEL));
    EXPECT_TRUE(WaitForExit());
    EXPECT_FALSE(m_log.Has("+OnCaptureButton()")) << "No request is being served.";
}

TEST_F(Protocol, CancelAnswersOneInEitherForm) {
    OpenAndRequest();
    ASSERT_TRUE(m_phone->Choose(IDM_CANCEL));
    EXPECT_EQ(WaitForReply(), ErrorReply(1));
    ASSERT_TRUE(WaitForExit());

    Open();
    ASSERT_TRUE(Send(47000, Record().Words({m_caller, 0, 2, 0, 0, 0, 0}).Zeros(520).bytes));
    ASSERT_TRUE(WaitForLog("Prepare to enter camera view"));
    ASSERT_TRUE(m_phone->Choose(IDM_CANCEL));
    // The old form has no room for more than its five words here: the code 1, then zeros and no
    // path.
    EXPECT_EQ(WaitForReply(), (CameraReply{48000, Record().Words({1, 0, 0, 0, 0}).bytes}));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(Protocol, LosingTheForegroundAborts) {
    OpenAndRequest();
    SetForegroundWindow(m_caller);
    EXPECT_EQ(WaitForReply(), ErrorReply(6));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(Protocol, ClosesWhenItsCallerHasGone) {
    OpenAndRequest();
    DestroyWindow(m_caller);
    m_phone->Key("softleft");
    // The window that would take the reply is gone, so the log is what shows the outcome.
    EXPECT_TRUE(WaitForLog("-OnReturnRequire(nErrCode=1)"));
    EXPECT_TRUE(WaitForExit());
}

TEST_F(Protocol, ASecondStartOnlyWakesTheFirst) {
    OpenAndRequest();
    const auto second = CreateProcessW(u"VestiCam.exe", u"-velmoipc");
    EXPECT_TRUE(WaitForLog("+WM_SET_FOREGROUND_WINDOW"));
    // Wait(0) only asks whether the second process has ended and doesn't block the polling.
    EXPECT_TRUE(WaitUntil([&] { return second->ended.Wait(0); }));
    EXPECT_EQ(GetForegroundWindow(), m_camera);
}

TEST(CaptureRequest, CutsTextsThatHaveNoTerminatorAndMendsTheResolution) {
    IACW_REQUEST fields{.nDestinationMode = 2, .nFileType = 3, .nResolution = 0x100};
    // All 260 places are filled, so no terminator is left. The parser must keep 259 characters and
    // end the text in the last place.
    std::ranges::fill(fields.szSaveFolder, u'a');
    std::ranges::fill(fields.szFilename, u'b');
    CaptureRequest request;
    ASSERT_TRUE(request.Accept({IACW_DATA_REQUEST, sizeof fields, &fields}));
    EXPECT_EQ(request.Fields().szSaveFolder, std::u16string(259, u'a'));
    EXPECT_EQ(request.Fields().szFilename, std::u16string(259, u'b'));
    EXPECT_EQ(request.CheckRequireParameter(), ERR_IACW_SUCCESS);
    // 0x100 is replaced by 0x40 instead of being refused; the check above still succeeds.
    EXPECT_EQ(request.Fields().nResolution, 0x40u);
}

}  // namespace
