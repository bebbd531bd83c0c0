#include "app/crash_on_request.hpp"

#include <cstdlib>
#include <stdexcept>

namespace tw {

namespace {

// Out of line, so that the report's backtrace names where it happened; left alone by the
// undefined-behaviour sanitizer, which would otherwise end the process before the fault.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void dereferenceNull() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

[[gnu::noinline]] void throwNobodyCatches() { throw std::runtime_error("crash test: an exception nobody catches"); }

[[gnu::noinline]] void throwPastNoexcept() noexcept {
    // Nothing can catch what leaves a noexcept function: std::terminate runs at once.
    throwNobodyCatches();
}

}  // namespace

const std::vector<std::string>& crashKinds() {
    static const std::vector<std::string> kinds = {"null-dereference", "uncaught-exception", "abort"};
    return kinds;
}

void crashOnRequest(const std::string& kind) {
    if (kind == "null-dereference") dereferenceNull();
    else if (kind == "uncaught-exception") throwPastNoexcept();
    else if (kind == "abort") std::abort();
}

}  // namespace tw
