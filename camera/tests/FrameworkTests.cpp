/*
 * Tests the framework's error frames, messages, files, registry access and paths without starting
 * the camera. Raised is the common tool: it runs the work inside a frame and answers the id that
 * arrived there, so 0 means that no error got that far. The file tests use it as well, since
 * CCamFile reports some failures by raising them.
 */
#include <gmock/gmock.h>

#include "camera/framework/CCamFile.h"
#include "camera/framework/CamPaths.h"
#include "camera/framework/CamRegistry.h"
#include "camera/framework/ErrorFrame.h"
#include "tests/support/Sandbox.h"

namespace {

/// The id of the error that the work raises; 0 for none.
UINT Raised(const std::function<void()>& work) {
    UINT id = 0;
    RunProtected(work, [&](const CCamError& error) { id = error.GetErrorId(); });
    return id;
}

TEST(ErrorFrames, AnErrorUnwindsToTheNearestFrameThatIsFree) {
    const auto owned = std::make_shared<int>();
    const auto raise = [&] {
        // Shows whether unwinding runs destructors: the use count returns to 1 only if this copy
        // is released.
        const auto copy = owned;
        ThrowCamError(CCamError(1));
        ADD_FAILURE();
    };
    EXPECT_EQ(Raised(raise), 1u);
    EXPECT_EQ(owned.use_count(), 1);
    // The inner frame takes the error, so the outer one sees none.
    EXPECT_EQ(Raised([&] { EXPECT_EQ(Raised(raise), 1u); }), 0u);
    // Without an argument the current error is raised again. The inner frame is busy with its
    // handler, so the error goes to the outer one. In the next case a new error, 2, takes the
    // place of 1.
    EXPECT_EQ(Raised([&] { RunProtected(raise, [](auto&) { ThrowCamError(); }); }), 1u);
    EXPECT_EQ(Raised([&] { RunProtected(raise, [](auto&) { ThrowCamError(CCamError(2)); }); }), 2u);
}

TEST(ErrorFrames, AnErrorWithNoFrameOnThisSideOfThePlatformIsIgnored) {
    ThrowCamError(CCamError(1));
    // The handler's own raise finds no further frame, so it is ignored and RunProtected still
    // answers false.
    EXPECT_FALSE(RunProtected([] { ThrowCamError(CCamError(1)); }, [](auto&) { ThrowCamError(); }));
    EXPECT_EQ(Raised([] {
                  // The barrier hides the frame that Raised has set up, so the error is ignored as
                  // if there were none.
                  const ErrorBarrier barrier;
                  ThrowCamError(CCamError(1));
              }),
              0u);
}

TEST(CCamError, MakesItsMessageFromTheTextAndTheNumbers) {
    WritePhoneFile(u"\\Windows\\camera_tests.0409.strings", "7 Lost %s\n46001 Generic\n");
    EXPECT_EQ(CCamError(7, {}, {u"lens"}).GetErrorMessage(), u"Lost lens");
    // Id 8 has no text of its own, so the generic one is used, followed by the numbers.
    EXPECT_EQ(CCamError(8, {1, 2, 0, 0}).GetErrorMessage(), u"Generic\n1:2:0:0");
    // The limit of 4 counts the terminator, which leaves three characters.
    EXPECT_EQ(CCamError(8).GetErrorMessage(4), u"Gen");
}

TEST(CCamFile, ReadsWritesAndRaisesItsFailures) {
    constexpr WCHAR kPath[] = u"\\Temp\\a.b.jpg";
    CCamFile file;
    CCamError error;
    EXPECT_FALSE(file.Open(kPath, CCamFile::kRead, &error));
    EXPECT_EQ(error.GetErrorId(), 46014u);

    std::array<BYTE, 4> bytes{1, 2, 3, 4};
    ASSERT_TRUE(file.Open(kPath, 0x1002));
    EXPECT_EQ(file.GetFileTitle(), u"a.b");
    file.Write(bytes);
    file.SetLength(3);
    file.Close();

    // These flags keep the contents. The file was cut to 1, 2, 3, so reading from offset 1 gives
    // two bytes, the first of them 2.
    ASSERT_TRUE(file.Open(kPath, 0x3002));
    EXPECT_EQ(file.Seek(1, FILE_BEGIN), 1u);
    EXPECT_EQ(file.GetLength(), 3u);
    EXPECT_EQ(file.Read(bytes), 2u);
    EXPECT_EQ(bytes[0], 2);

    ASSERT_TRUE(file.Open(kPath, CCamFile::kRead));
    EXPECT_EQ(Raised([&] { file.Write(bytes); }), 46014u);
    EXPECT_EQ(Raised([&] { file.Seek(-1, FILE_BEGIN); }), 46014u);
}

TEST(CamRegistry, TakesOnlyValuesOfTheRightTypeAndSize) {
    const HKEY& root = HKEY_CURRENT_USER;
    std::array<std::byte, 3> bytes{std::byte{7}};
    // The value's name may follow a backslash, a colon or a slash; the reads below mix them.
    ASSERT_TRUE(RegWriteString(root, u"A\\B\\Text", u"word") && RegWriteBinary(root, u"A\\B:Bytes", bytes));
    EXPECT_EQ(RegReadDword(root, u"A\\B\\Text"), std::nullopt);
    EXPECT_EQ(RegReadString(root, u"A\\B/Text"), u"word");
    EXPECT_EQ(RegReadString(root, u"A\\B\\Bytes", 0, u"default"), u"default");
    // Cleared, so that the 7 at the end can only come from the registry. A target of 2 bytes is
    // refused for the 3 stored ones.
    bytes = {};
    EXPECT_FALSE(RegReadBinary(root, u"A\\B\\Bytes", std::span(bytes).first(2)));
    EXPECT_TRUE(RegReadBinary(root, u"A\\B\\Bytes", bytes));
    EXPECT_EQ(bytes[0], std::byte{7});
}

TEST(CamPaths, AddsABackslashWhereOneIsMissing) {
    // A path without a leading backslash stays as it is, and a lone backslash gains no second one.
    // Two backslashes do gain a third.
    const std::pair<LPCWSTR, LPCWSTR> cases[] = {{u"", u""},         {u"\\", u"\\"},       {u"a", u"a"},
                                                 {u"\\a", u"\\a\\"}, {u"\\a\\", u"\\a\\"}, {u"\\\\", u"\\\\\\"}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(AddBackslash(path), expected);
    EXPECT_EQ(FolderOf(u"\\a\\b", Separator::Keep), u"\\a\\");
    // With no separator in it, the whole text comes back.
    EXPECT_EQ(FolderOf(u"b", Separator::Drop), u"b");
}

}  // namespace
