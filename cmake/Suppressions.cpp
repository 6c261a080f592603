// Part of every program of a sanitized build.

// Fontconfig links its data by offsets in place of pointers, so the leak checker takes what it still holds for lost.
// SDL never shuts down the D-Bus library that it loads, and its PulseAudio thread is still waiting for the server's
// answer about a device when the program ends (the leak checker sees no more of its stack than libpulse).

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

// The thread checker sees a host library's work only where it calls the C library, and not where it synchronises by
// futexes or atomics of its own, as GLib's locks, once-guards and reference counts do. So it would take Pango's threads
// that load and match fonts, or GStreamer's that move the camera's buffers, for racing with the same library's work on
// ours. It overlooks what the host libraries do through the C library. GCC 12's runtime then also overlooks the C
// library's copies that our own shared libraries make (memcpy, memset), so a copy that could race tells it of its bytes
// itself, as the shared window picture's do. The host libraries' locks and threads, and every plain read and write of
// our code, stay checked, also in our code that their threads call.
extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}

extern "C" const char* __tsan_default_suppressions() {
    return
        // GStreamer takes its own locks in an order that it knows to be safe, which depends on the state of a pipeline.
        "deadlock:libgstreamer-1.0.so\n";
}
