/*
 * Reads the words of the start command from left to right into StartOptions. Each value goes
 * through a parser for its kind, which also checks it, so mistakes show up before the phone
 * starts. An option given twice keeps the later value.
 */
#include "phone/StartOptions.h"

#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/base/Processes.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxScale = 12;

fs::path ParsePath(const std::string& text, fs::file_type type, const std::string& what) {
    std::error_code ignored;
    // With the error code, a missing file is just another wrong type instead of an exception, and
    // gets the same message.
    if (fs::status(text, ignored).type() != type || access(text.c_str(), R_OK) != 0)
        throw CommandFailure(what + " that can be read, not \"" + text + '"');
    // An absolute path keeps its meaning if the working directory changes.
    return fs::canonical(text);
}

std::string ParseAddress(const std::string& text) {
    // The last colon counts, so a host may contain colons: "[::1]:2947" has the port 2947. A colon
    // in front would leave the host empty.
    const std::size_t colon = text.rfind(':');
    if (colon == 0 || colon == text.npos)
        throw CommandFailure("--gpsd needs HOST:PORT, not \"" + text + '"');
    // Called for its check alone; the address stays one text.
    ParseNumber(text.substr(colon + 1), "the port of --gpsd", 1, 0xFFFF);
    return text;
}

host::RunOptions::Position ParsePosition(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == text.npos)
        throw CommandFailure("--position needs LAT,LON, not \"" + text + '"');
    return {ParseNumber(text.substr(0, comma), "the latitude", -90.0, 90.0),
            ParseNumber(text.substr(comma + 1), "the longitude", -180.0, 180.0)};
}

std::u16string JoinCommandLine(Arguments words) {
    // Takes the place of the program's name, which does not become part of the command line.
    std::vector<const char*> argv{"journal"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    return CommandLineFromArguments(int(argv.size()), argv.data());
}

}  // namespace

StartOptions StartOptions::Parse(Arguments arguments) {
    StartOptions options;
    // The lambda moves next past the value it takes, and "--" moves it to the end, which finishes
    // the loop.
    for (std::size_t next = 0; next < arguments.size();) {
        const std::string& option = arguments[next++];
        // Takes the next word whatever it looks like: in "--camera --headless" the second word is
        // the path.
        const auto value = [&] {
            if (next == arguments.size())
                throw CommandFailure(option + " needs a value");
            return arguments[next++];
        };
        if (option == "--headless")
            options.headless = true;
        else if (option == "--scale")
            options.scale = ParseNumber(value(), option, 1, kMaxScale);
        else if (option == "--camera")
            options.run.camera = ParsePath(value(), fs::file_type::regular, "--camera needs a file");
        else if (option == "--card")
            options.run.card = ParsePath(value(), fs::file_type::directory, "--card needs a folder");
        else if (option == "--gpsd")
            options.run.gpsd = ParseAddress(value());
        else if (option == "--position")
            options.run.position = ParsePosition(value());
        else if (option == "--mcc")
            options.run.mcc = ParseNumber(value(), option, 1, 999);
        else if (option == "--")
            options.journalCommandLine = JoinCommandLine(arguments.subspan(std::exchange(next, arguments.size())));
        else
            throw CommandFailure("there is no option \"" + option + '"');
    }
    return options;
}
