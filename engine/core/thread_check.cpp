/*
 * Reports off-thread use and ends the process; the message is flushed first because abort need not
 * flush streams.
 */
#include "engine/core/thread_check.hpp"

#include <cstdio>
#include <cstdlib>

namespace tw {

void OwnerThread::usedOffThread(const char* what) {
    std::fprintf(stderr,
                 "tidewater: %s used off its main thread; other threads hand work back through the main-loop queue\n",
                 what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tw
