/*
 * Turns throws of the dice into commands of the phone program. Act chooses a kind of input by
 * weight, and the method for that kind draws the arguments and hands them to Give, which notes the
 * command and then carries it out. Choose differs in that it may be refused, and tries again with
 * another command. AwaitAnswer sends a command outside this record, just to see whether an answer
 * comes.
 */
#include "tests/soak/RandomUser.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "app/ResourceIds.h"
#include "phone/Commands.h"
#include "platform/windows/Display.h"
#include "platform/windows/Messages.h"

using std::to_string;

namespace {

constexpr std::size_t kActsRemembered = 60;
constexpr int kCameraCapture = 4021, kCameraCancel = 15501, kCameraLastSetting = 15512;
constexpr int kNoSuchCommand = 0xFFFF;

/// Those that lead further in are here several times, or the deeper screens would hardly be seen.
constexpr int kCommands[] = {
    // clang-format off
    IDOK, IDOK, IDCANCEL, IDYES, IDYES, IDYES, IDNO,
    IDM_CATEGORY_BACK, IDM_ABOUT, IDM_CANCEL, IDM_DELETE_ALL,
    IDM_IMPORT, IDM_IMPORT, IDM_IMPORT, IDM_IMPORT, IDM_EXPORT, IDM_EXPORT,
    IDC_DUPLICATE_REPLACE, IDC_DUPLICATE_LEAVE, IDC_DUPLICATE_CANCEL, IDC_DUPLICATE_APPLY_TO_ALL,
    IDM_LIST_BACK, IDM_LIST_NEW, IDM_LIST_NEW, IDM_LIST_DELETE, IDM_SORT_BY_NAME, IDM_SORT_NEWEST_FIRST,
    IDM_DETAIL_BACK, IDM_DETAIL_EDIT, IDM_DETAIL_EDIT, IDM_DETAIL_EDIT, IDM_DETAIL_DELETE,
    IDM_DETAIL_MMS, IDM_DETAIL_SMS, IDM_DETAIL_EMAIL,
    IDM_EDIT_PLAY_PAUSE, IDM_EDIT_DONE, IDM_POSTCARD_DONE, IDM_POSTCARD_BACK,
    kCameraCapture, kCameraCapture, kCameraCapture, kCameraCancel, kCameraLastSetting,
    // clang-format on
};

// The wording is all that tells a refusal, which is an answer, from a program that does not
// respond. It must match the end of the message that commands::Choose throws.
bool IsRefusal(const CommandFailure& failure) {
    return std::string_view(failure.what()).ends_with("is not on offer");
}

}  // namespace

std::string RandomUser::Act() {
    const struct {
        int percent;
        const char* name;
        void (RandomUser::*act)();
    } acts[] = {
        {45, "tap", &RandomUser::Tap},  {12, "drag", &RandomUser::Drag},      {25, "key", &RandomUser::Key},
        {8, "type", &RandomUser::Type}, {10, "command", &RandomUser::Choose},
    };
    auto chosen = std::begin(acts);
    // The percentages add up to 100, so a roll of 0 to 99 always ends within the table. A roll of
    // 60 leaves 15 after "tap" and 3 after "drag", which is less than 25, so it means "key".
    for (int rest = m_dice.Roll(0, 99); rest >= chosen->percent; ++chosen)
        rest -= chosen->percent;
    (this->*chosen->act)();
    return chosen->name;
}

bool RandomUser::AwaitAnswer() {
    // A choice keeps its place among the input, and is answered also when it is refused.
    try {
        commands::Choose(std::vector{to_string(kNoSuchCommand)});
        return true;
    } catch (const CommandFailure& failure) {
        // A failure other than a refusal counts as no answer.
        return IsRefusal(failure);
    }
}

std::string RandomUser::RecentActs() const {
    return std::accumulate(m_recent.begin(), m_recent.end(), std::string());
}

void RandomUser::Tap() {
    // The bars get less than their share, since most of what they do leads out.
    const int margin = m_dice.OneIn(3) ? 0 : kBarHeight;
    // With the margin, the tap misses a strip of kBarHeight at the top and at the bottom. That
    // holds for two taps in three.
    Give("tap", commands::Tap,
         {to_string(m_dice.Roll(0, kScreenWidth - 1)), to_string(m_dice.Roll(margin, kScreenHeight - 1 - margin))});
}

void RandomUser::Drag() {
    const auto x = [&] { return to_string(m_dice.Roll(0, kScreenWidth - 1)); };
    const auto y = [&] { return to_string(m_dice.Roll(0, kScreenHeight - 1)); };
    // The elements of a braced list are evaluated from left to right, so the dice are thrown in
    // the same order with every compiler. The arguments of an ordinary call would not promise
    // that.
    Give("drag", commands::Drag, {x(), y(), x(), y(), to_string(m_dice.Pick(std::array{0, 30, 60, 150, 700}))});
}

void RandomUser::Key() {
    // Repeats are weights: of the 17 entries, "enter" and "down" have four each and "back" has
    // one.
    constexpr const char* kKeys[] = {"enter", "enter", "enter",    "enter",     "up",   "up",
                                     "down",  "down",  "down",     "down",      "left", "right",
                                     "right", "back",  "softleft", "softright", "help"};
    Give("key", commands::Key, {m_dice.Pick(kKeys)});
}

void RandomUser::Type() {
    // Besides plain text these are numbers, one of them too large for a double, format specifiers,
    // text from right to left, combining and control characters, and more letters or backspaces
    // than a field is likely to expect.
    const std::string texts[] = {
        "7",
        "59",
        "-33.5",
        "181",
        "1e999",
        " ",
        "%s%n",
        "a word",
        "東京 🗼",
        "مرحبا",
        "e\u0301\u200D",
        "\r",
        "\n\t",
        "\b",
        "\b\b\b",
        std::string(600, 'w'),
        std::string(40, '\b'),
    };
    Give("type", commands::Type, {m_dice.Pick(texts)});
}

void RandomUser::Choose() {
    // Only a few are on offer at any time. The dice are thrown for all tries, whichever of them succeeds.
    std::array<int, 12> tries;
    std::ranges::generate(tries, [&] { return m_dice.Pick(kCommands); });
    for (const int id : tries) {
        try {
            // The first command that is accepted ends the act. When all twelve are refused,
            // nothing happens, and Act still answers "command".
            return Give("command", commands::Choose, {to_string(id)});
        } catch (const CommandFailure& failure) {
            if (!IsRefusal(failure))
                throw;
            // Give has noted the command before it was refused. It had no effect, so it is taken
            // out again. With any other failure the line stays, as the last thing that was tried.
            m_recent.pop_back();
        }
    }
}

void RandomUser::Give(const std::string& name, void (*command)(Arguments), const std::vector<std::string>& arguments) {
    std::string line = "phone " + name;
    for (const std::string& argument : arguments)
        line += ' ' + argument;
    // Noted before it is carried out, so that a command which throws is in the list as well.
    m_recent.push_back(line + '\n');
    if (m_recent.size() > kActsRemembered)
        m_recent.pop_front();
    command(arguments);
}
