#pragma once
// When threads other than the main one may open shared libraries. glibc's dlopen holds the
// dynamic loader's lock while it maps and relocates a library and its dependencies, and every
// thread creation waits for that lock; a library opened in the background while the main thread
// is still making its services' threads would stall the main thread instead of running beside
// it. So a run holds background loading off while it makes its services and lets it go before
// the work that makes no threads (registering types, loading the first scene).
namespace tw {

/// Holds background loading off while it lives (or until `release`). Holds may overlap (runs
/// set up side by side); loading waits until none is left.
class BackgroundLoadingHold {
public:
    BackgroundLoadingHold();
    ~BackgroundLoadingHold() { release(); }
    BackgroundLoadingHold(const BackgroundLoadingHold&) = delete;
    BackgroundLoadingHold& operator=(const BackgroundLoadingHold&) = delete;
    /// Lets background loading go as far as this hold is concerned; later calls do nothing.
    void release();

private:
    bool held_ = true;
};

/// Waits until no BackgroundLoadingHold is held. Called by threads that open libraries in the
/// background before they open them; never by a thread that holds one.
void waitForBackgroundLoading();

}  // namespace tw
