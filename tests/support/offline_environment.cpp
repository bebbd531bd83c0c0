// Keeps the test suite off the network: every headless run started by a test, in this process
// or in a child it starts, contacts nothing beyond this machine (the runner reads the variable).
#include <stdlib.h>

namespace {

[[maybe_unused]] const bool kLoopbackOnly = [] { return ::setenv("TIDEWATER_LOOPBACK_ONLY", "1", 1) == 0; }();

}  // namespace
