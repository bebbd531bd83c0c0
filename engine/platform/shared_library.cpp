#include "engine/platform/shared_library.hpp"

#include <dlfcn.h>

#include <filesystem>

namespace tw {

SharedLibrary::SharedLibrary(const std::string& name) : name_(name) {
    handle_ = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = ::dlerror();
        error_ = why != nullptr ? why : name + ": cannot be loaded";
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::symbol(const char* symbol) {
    if (handle_ == nullptr) return nullptr;
    ::dlerror();  // clears an earlier error
    void* address = ::dlsym(handle_, symbol);
    if (address == nullptr) {
        error_ = name_ + " has no " + symbol;
        return nullptr;
    }
    return address;
}

std::string besideExecutable(const std::string& file) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return file;
    return (self.parent_path() / file).string();
}

}  // namespace tw
