// Leaves its command line in the registry, under its own path.

#include "platform/base/Processes.h"
#include "platform/base/Registry.h"

int main(int argc, char** argv) {
    return RegistrySetValue(HKEY_CURRENT_USER, u"Peer", GetModuleFileNameW(), CommandLineFromArguments(argc, argv)) ? 0
                                                                                                                    : 1;
}
