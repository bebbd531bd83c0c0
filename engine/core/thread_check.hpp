#pragma once
// Main-thread-only use, checked. The engine (its scenes, objects and lookups) and the
// preferences store belong to the thread that made them, the main thread; other threads hand
// work back through the main-loop queue (MainLoopPoster). Debug and sanitizer builds check each
// use with TW_MAIN_THREAD_ONLY and stop the program with a message naming what was used off its
// thread; optimised builds compile the checks away.
#include <thread>

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TW_THREAD_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TW_THREAD_CHECKS 1
#endif
#endif
#ifndef TW_THREAD_CHECKS
#define TW_THREAD_CHECKS 0
#endif

namespace tw {

/// The thread an object belongs to: the one that made it.
class OwnerThread {
public:
    OwnerThread() = default;
    /// A copy belongs to the thread that makes it, like the object it is part of.
    OwnerThread(const OwnerThread&) {}
    OwnerThread& operator=(const OwnerThread&) { return *this; }

    /// True on the owner thread.
    bool current() const { return std::this_thread::get_id() == id_; }
    /// Writes "`what` used off its main thread" to standard error and aborts, unless called on
    /// the owner thread. TW_MAIN_THREAD_ONLY calls it in checked builds.
    void check(const char* what) const {
        if (!current()) usedOffThread(what);
    }

private:
    [[noreturn]] static void usedOffThread(const char* what);

    std::thread::id id_ = std::this_thread::get_id();
};

}  // namespace tw

#if TW_THREAD_CHECKS
#define TW_MAIN_THREAD_ONLY(owner, what) (owner).check(what)
#else
#define TW_MAIN_THREAD_ONLY(owner, what) static_cast<void>(0)
#endif
