#pragma once
// A shared library opened with dlopen, closed with its owner. Libraries that only some runs use
// (HTTP, the desktop's notifications, the HTTP server) are opened this way the first time they
// are needed, so a run that never needs them maps none of their code.
#include <string>

namespace tw {

class SharedLibrary {
public:
    /// Opens `name` (a soname such as "libcurl.so.4", searched as the dynamic loader searches,
    /// or a path) with its symbols bound at once and kept to itself. On failure the library is
    /// not loaded and `error()` says why.
    explicit SharedLibrary(const std::string& name);
    /// Closes the library; what it handed out must no longer be used.
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    /// Why the library or the last symbol asked for could not be had; empty when all went well.
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    /// The address of `symbol` in the library or the libraries it depends on, or null (the
    /// reason in `error()`).
    void* symbol(const char* symbol);
    /// Sets `fn` to the function `symbol`; false (and `fn` null) when the library lacks it.
    template <class F>
    bool bind(F*& fn, const char* symbol) {
        fn = reinterpret_cast<F*>(this->symbol(symbol));
        return fn != nullptr;
    }

private:
    std::string name_;
    std::string error_;
    void* handle_ = nullptr;
};

/// A library opened once for the process and kept open to its end (its threads and state must
/// never outlive its code), with the functions `Api` bound from it or why they could not be.
template <class Api>
struct BoundLibrary {
    explicit BoundLibrary(const std::string& name) : library(name) {}
    SharedLibrary library;
    Api api{};
    std::string error;  // empty when `api` may be used

    /// `api`, or null with the reason in `why`.
    const Api* get(std::string* why) const {
        if (error.empty()) return &api;
        if (why) *why = error;
        return nullptr;
    }
};

/// The path of `file` in the running executable's folder, where the game's own modules stand;
/// `file` alone (the dynamic loader's search) when the executable's path cannot be read.
std::string besideExecutable(const std::string& file);

}  // namespace tw
