// The address sanitizer's defaults for this project's executables; ASAN_OPTIONS in the
// environment adds to them and overrides them.
//
// intercept_tls_get_addr=0: the leak check at exit scans the thread-local blocks of libraries
// opened with dlopen (libcurl's TLS libraries are). The runtime of this compiler guesses the
// size of such a block from a header that the C library no longer writes, so for about one block
// in 256 it reads a bogus range and the check itself dies ("Tracer caught signal 11"), failing a
// run that leaked nothing. The blocks are ordinary heap allocations reachable from the thread's
// vector of TLS blocks, so the check still sees what they point to without the interception.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
