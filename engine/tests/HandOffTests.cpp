/*
 * Checks what reaches other programs when a place is sent, dialled or shown on a map. Some tests
 * compare the command line that the host was asked to run. Others put a recording script in the
 * place of the receiving program; it leaves its last argument in a scratch file, which
 * TakeArgument waits for, reads and removes.
 */
#include <cstdlib>

#include "engine/tests/StoreFixture.h"
#include "tests/support/HostRequests.h"

namespace {

namespace fs = std::filesystem;

void WriteScript(const fs::path& path, const std::string& commands) {
    WriteHostFile(path, "#!/bin/sh\n" + commands + '\n');
    fs::permissions(path, fs::perms::owner_all);
}

/// A program that leaves its last argument for TakeArgument.
void WriteRecorder(const fs::path& path) {
    const std::string file = "'" + ScratchPath("argument").string() + "'";
    // The empty loop leaves the last argument in $last. The rename makes the file appear only once
    // it is complete, since TakeArgument reads it as soon as it exists.
    WriteScript(path, "for last; do :; done; printf %s \"$last\" > " + file + ".new; mv " + file + ".new " + file);
}

std::string TakeArgument() {
    WaitUntil([] { return fs::exists(ScratchPath("argument")); });
    const std::string argument = ReadHostFile(ScratchPath("argument"));
    // Without this, the next call would return the old argument instead of waiting for a new one.
    fs::remove(ScratchPath("argument"));
    return argument;
}

TEST(HandOff, ComposesEachKindOfMessage) {
    const auto photo = FileHolding("photo"), voice = FileHolding("voice");
    const CVestigaItem full(1, {.latitude = 48.1375,
                                .longitude = -11.575,
                                .name = u"Café",
                                .phone = u"123",
                                .address = u"Street",
                                .thumbnailPath = photo.c_str(),
                                .voicePath = voice.c_str()});
    const CVestigaItem bare(2, {.name = u"Bare"});
    // 0.1375 degrees are 8.25 minutes, hence 8'15"; 0.575 degrees are 34.5 minutes, hence 34'30".
    const std::string position = PercentEncode(u"48°8'15\"N, 11°34'30\"W");
    const std::string mail = "mailto:?subject=Caf%C3%A9&body=Caf%C3%A9%0D%0A123%0D%0AStreet%0D%0A" + position;
    const struct {
        void (*send)(const CVestigaItem*);
        const CVestigaItem& item;
        HostRequest request;
    } cases[] = {
        {CVestigaMgr::SendSMS, full, {"xdg-open", "sms:?body=Caf%C3%A9%0A123%0AStreet%0A" + position}},
        {CVestigaMgr::SendSMS, bare, {"xdg-open", "sms:?body=Bare%0A%0A%0A"}},
        {CVestigaMgr::SendMMS, full, {"xdg-email", "--utf8", "--attach", HostPath(photo), mail}},
        {CVestigaMgr::SendEMail,
         full,
         {"xdg-email", "--utf8", "--attach", HostPath(photo), "--attach", HostPath(voice), mail}},
        {CVestigaMgr::SendEMail, bare, {"xdg-email", "--utf8", "mailto:?subject=Bare&body=Bare%0D%0A%0D%0A%0D%0A"}},
    };
    for (const auto& [send, item, request] : cases) {
        send(nullptr);
        send(&item);
        EXPECT_EQ(NextHostRequest(), request);
    }
}

TEST(HandOff, GetsHostileTextsThroughTheRealMailScriptUnchanged) {
    const fs::path hooks = ScratchPath("hooks");
    fs::create_directory(hooks);
    WriteRecorder(hooks / "xdg-email-hook.sh");
    // The system's xdg-email hands over to an xdg-email-hook.sh that it finds on the PATH, so the
    // recorder gets what the real script made of the arguments.
    setenv("PATH", (hooks.string() + ":/usr/bin:/bin").c_str(), true);

    for (const std::u16string name : {u"--help", u"-n", u"", u"a\\cb\\n", u"$(id) `id` \"';&attach=/etc/passwd"}) {
        const CVestigaItem item(1, {.name = name.c_str()});
        CVestigaMgr::SendEMail(&item);
        EXPECT_EQ(TakeArgument(),
                  "mailto:?subject=" + PercentEncode(name) + "&body=" + PercentEncode(name + u"\r\n\r\n\r\n"));
    }
}

TEST(HandOff, DialsANumber) {
    EXPECT_EQ(CVestigaUtil::PhoneDial(u"", u"Nobody"), VG_FAIL);
    EXPECT_EQ(CVestigaUtil::PhoneDial(u"+49 (89) 12-34#;$x", nullptr), VG_OK);
    // Spaces are dropped, while plus, brackets and hyphen stay and '#', ';' and '$' are
    // percent-encoded.
    EXPECT_EQ(NextHostRequest(), (HostRequest{"xdg-open", "tel:+49(89)12-34%23%3B%24x"}));
}

TEST(HandOff, ShowsAPlaceOnTheMapWhateverItsTexts) {
    WriteRecorder(ScratchPath("maps"));
    InstallOnPhone(ScratchPath("maps"), u"\\Program Files\\GoogleMaps\\GoogleMaps.exe");

    EXPECT_EQ(CVestigaUtil::ShowOnMap(48.1375, -11.575, u"A&B \"é\"\n", nullptr, u"+1"), VG_OK);
    // Quotes and line breaks must arrive encoded, or a title could end the quoted URL early. The
    // null address leaves an empty description.
    EXPECT_EQ(TakeArgument(),
              "-URL \"https://maps.google.com/gmm/x?action=LOCN&title=A%26B%20%22%C3%A9%22%0A&description=&phone=%2B1"
              "&a=@latlon:48.13750000,-11.57500000\"");

    // One noodle takes two UTF-16 units and twelve characters once encoded, so these 1000 would
    // need 12,000. The title has to be cut between whole characters and the address dropped, while
    // the phone number and the position stay whole.
    std::u16string noodles;
    while (noodles.size() < 2000)
        noodles += u"🍜";
    CVestigaUtil::ShowOnMap(1, 2, noodles.c_str(), noodles.c_str(), u"123");
    const std::string parameters = TakeArgument();
    EXPECT_LT(parameters.size(), 520u);
    EXPECT_THAT(
        parameters,
        testing::MatchesRegex(".*title=(%F0%9F%8D%9C){30,}&description=&phone=123&a=@latlon:1.00000000,2.00000000\""));
}

}  // namespace
