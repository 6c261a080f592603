#include <csignal>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/base/RunOptions.h"
#include "tests/support/Sandbox.h"

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

std::vector<std::u16string> Names(std::u16string_view pattern) {
    std::vector<std::u16string> names;
    for (const FileInfo& file : FindFiles(pattern))
        names.push_back(file.name);
    return names;
}

class Files : public testing::Test {
protected:
    Files() {
        WriteHostFile(ScratchPath("image/Windows/skin.xml"), "built in");
        setenv("VESTIGA_IMAGE", ScratchPath("image").c_str(), true);
    }
};

}  // namespace

TEST_F(Files, TheRootIsPrivateAndHidesTheImageWithoutChangingIt) {
    EXPECT_EQ(fs::status(host::Root()).permissions(), fs::perms::owner_all);
    EXPECT_FALSE(DeleteFileW(u"\\Windows\\skin.xml"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    EXPECT_TRUE(CreateFileW(u"/windows/SKIN.xml", FileAccess::Write, CREATE_ALWAYS).WriteAll("mine", 4));
    EXPECT_EQ(ReadPhoneFile(u"\\Windows\\skin.xml"), "mine");
    EXPECT_THAT(Names(u"\\Windows\\*.XML"), ElementsAre(u"SKIN.xml"));

    EXPECT_TRUE(DeleteFileW(u"\\Windows\\skin.xml"));
    EXPECT_EQ(ReadPhoneFile(u"\\Windows\\skin.xml"), "built in");
}

TEST_F(Files, NamesMatchWithoutCaseInAnyScript) {
    WritePhoneFile(u"\\Фото\\Éclair.jpg", "cream");
    EXPECT_EQ(ReadPhoneFile(u"\\фОТО\\éCLAIR.JPG"), "cream");
}

TEST_F(Files, NoPathOrLinkLeadsOutside) {
    WriteHostFile(ScratchPath("secret"), "outside");
    fs::create_symlink(ScratchPath("secret"), host::Root() / "link");
    fs::create_symlink(ScratchPath("new"), host::Root() / "dangling");
    fs::create_directory_symlink(ScratchPath(""), host::Root() / "folder");
    WriteHostFile(host::StateFolder() / "state", "the layer's own");

    for (const auto* path : {u"..\\secret", u"\\a/../../secret", u"\\link", u"\\folder\\secret", u"\\.system\\state"})
        EXPECT_FALSE(GetFileAttributesW(path)) << testing::PrintToString(path);
    for (const auto* path : {u"\\link", u"\\dangling", u"\\folder\\new"})
        EXPECT_FALSE(CreateFileW(path, FileAccess::Write, CREATE_ALWAYS)) << testing::PrintToString(path);
    EXPECT_THAT(Names(u"\\*.*"), ElementsAre(u"Windows"));
}

TEST_F(Files, AHostNameWithABackslashIsNotListedAsWhatItSpells) {
    // Listed as folders, the first two would send every search of the tree round in circles.
    for (const char* name : {"\\", "a\\..", "..\\Windows\\skin.xml", "plain"})
        WriteHostFile(host::Root() / "Data" / name, "");
    EXPECT_THAT(Names(u"\\Data\\*.*"), ElementsAre(u"plain"));
}

TEST_F(Files, TheCardExistsOnlyWhileThePhoneRunsWithOne) {
    WriteHostFile(ScratchPath("my card/a.jpg"), "picture");
    {
        const host::RunLease lease({.card = ScratchPath("my card")});
        EXPECT_FALSE(host::RunLease({}));
        EXPECT_THAT(Names(u"\\*.*"), ElementsAre(u"Storage Card", u"Windows"));
        EXPECT_TRUE(MoveFileW(u"\\storage card\\a.jpg", u"\\Storage Card\\b.jpg"));
        EXPECT_EQ(ReadHostFile(ScratchPath("my card/b.jpg")), "picture");
        EXPECT_GT(GetDiskFreeSpaceExW(u"\\Storage Card\\not\\there.yet"), 0u);
    }
    EXPECT_FALSE(GetFileAttributesW(u"\\Storage Card"));
    // A backup must not end up on the phone's own disk under the card's name.
    EXPECT_FALSE(CreateDirectoryW(u"\\Storage Card\\Backup"));
}

TEST_F(Files, ACopyThatFailsHalfwayLeavesTheTargetAsItWas) {
    WritePhoneFile(u"\\Data\\new", std::string(200'000, 'n'));
    WritePhoneFile(u"\\Data\\old", "old");

    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100'000, RLIM_INFINITY};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(CopyFileW(u"\\Data\\new", u"\\Data\\old"));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(ReadPhoneFile(u"\\Data\\old"), "old");
    EXPECT_THAT(Names(u"\\Data\\*.*"), ElementsAre(u"new", u"old"));

    EXPECT_TRUE(CopyFileW(u"\\Data\\old", u"\\Data\\new"));
    EXPECT_EQ(ReadPhoneFile(u"\\Data\\new"), "old");
}
