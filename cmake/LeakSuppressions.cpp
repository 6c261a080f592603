// Part of every program of a sanitized build. Fontconfig links its data by offsets in place of pointers, so the leak
// checker takes what it still holds for lost. SDL never shuts down the D-Bus library that it loads, and its PulseAudio
// thread is still waiting for the server's answer about a device when the program ends (the leak checker sees no more
// of its stack than libpulse).

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:libpulse.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// GCC 12's runtime guesses the extent of a loaded library's thread-local data from its address. When the guess is
// wrong, the leak checker crashes.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
