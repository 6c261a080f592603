// What libFuzzer calls. With --seeds=FOLDER, an option that it leaves alone, the target's seeds are put there first.

#include "tests/fuzz/FuzzTarget.h"

#include <cstdint>
#include <span>
#include <stdexcept>

#include "tests/support/Sandbox.h"

// Connects a target's Seeds, Fuzz and optional Mutate to the entry points that libFuzzer looks up
// by name. Initialization sets up the Sandbox before it asks for seeds, as a target may use phone
// files to make them. A broken promise leaves Fuzz as an exception that nothing here catches,
// which ends the process and so counts as a finding.
void Require(bool kept, std::string_view promise) {
    if (!kept)
        throw std::logic_error(std::string(promise));
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Being static, it outlives this call and still surrounds the inputs that come later.
    static const Sandbox sandbox;
    constexpr std::string_view kOption = "--seeds=";
    for (const std::string_view argument : std::span(*argv, *argc)) {
        if (!argument.starts_with(kOption))
            continue;
        const std::filesystem::path folder = argument.substr(kOption.size());
        for (int number = 0; const std::string& seed : Seeds())
            WriteHostFile(folder / ("seed-" + std::to_string(++number)), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz({reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t room);

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t room, unsigned seed) {
    Random random(seed);
    // An undefined weak Mutate has a null address, so such a target gets libFuzzer's own changes.
    // A target that has one still gets those about one time in three.
    if (!Mutate || random() % 3 == 0)
        return LLVMFuzzerMutate(data, size, room);
    std::string input(data, size);
    Mutate(input, random);
    // Copies at most room bytes and answers how many, so an input that grew too long is cut.
    return input.copy(data, room);
}
