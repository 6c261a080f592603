/*
 * Looks up the first word of the command line in a table, checks the number of words after it
 * against that row's limits and calls the row's function with them. The help and the usage errors
 * are built from the same table. Any std::runtime_error thrown on the way ends in main as a line
 * on stderr and a failing exit code.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "phone/Commands.h"

namespace {

struct Usage {
    std::string_view name;
    // Both limits are inclusive and leave out the command's own name: "drag 1 2 3 4" has four
    // arguments and fits the limits 4 and 5.
    std::size_t leastArguments, mostArguments;
    void (*run)(Arguments);
    std::string_view arguments;

    std::string Line() const { return "phone " + std::string(name) + std::string(arguments); }
};

constexpr Usage kUsages[] = {
    {"start", 0, SIZE_MAX, commands::Start,
     " [--headless] [--scale N] [--camera FILE] [--card DIR] [--gpsd HOST:PORT]\n"
     "            [--position LAT,LON] [--mcc N] [-- JOURNAL-ARGUMENTS]"},
    {"tap", 2, 2, commands::Tap, " X Y"},
    {"drag", 4, 5, commands::Drag, " X1 Y1 X2 Y2 [MS]"},
    {"key", 1, 1, commands::Key, " enter|up|down|left|right|back|softleft|softright|help"},
    {"type", 1, 1, commands::Type, " TEXT"},
    {"command", 1, 1, commands::Choose, " ID"},
    {"front", 0, 0, commands::Front, ""},
    {"screenshot", 1, 1, commands::Screenshot, " FILE.png"},
    {"reg", 3, 4, commands::Registry, " get|set|delete KEY NAME [DATA]"},
    {"stop", 0, 0, commands::Stop, ""},
};

void PrintHelp() {
    for (const Usage& usage : kUsages)
        std::puts(usage.Line().c_str());
    std::puts("\nIn the window the mouse is the pen, Esc is the back key, F1 and F2 are the soft keys and F3 is help.");
}

void Run(Arguments words) {
    if (!words.empty() && words[0] == "--help")
        return PrintHelp();
    // No word at all and an unknown word both give the end of the table, so one check covers them.
    const Usage* usage = words.empty() ? std::end(kUsages) : std::ranges::find(kUsages, words[0], &Usage::name);
    if (usage == std::end(kUsages))
        throw CommandFailure("name one of the commands that \"phone --help\" lists");
    const Arguments arguments = words.subspan(1);
    if (arguments.size() < usage->leastArguments || arguments.size() > usage->mostArguments)
        throw CommandFailure("usage: " + usage->Line());
    usage->run(arguments);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The temporary vector lives until Run returns, which keeps the argument views valid for
        // the whole command.
        Run(std::vector<std::string>(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "phone: %s\n", failure.what());
        return EXIT_FAILURE;
    }
}
