/*
 * Replaces a file through a temporary one and a rename, and reads a file whole. Each failure after
 * the temporary file is opened removes it again and returns a message.
 */
#include "engine/platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tw {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string replaceFileContents(const std::filesystem::path& file, std::string_view contents) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return "cannot create " + file.parent_path().string() + ": " + ec.message();
    }
    // Sitting in the target's folder keeps the rename within one file system; the process id keeps
    // two processes from sharing a temporary file.
    const std::filesystem::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("cannot create", temporary);
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        // A signal interrupted the call before anything was written, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built first because close and unlink may change errno.
            std::string error = failure("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return error;
        }
        // write may take only part of the data; the loop goes on from there.
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so the new name cannot reach the disk ahead of its contents.
    const bool synced = ::fsync(fd) == 0;
    std::string error = synced ? std::string() : failure("cannot write", temporary);
    if (::close(fd) != 0 && error.empty()) error = failure("cannot write", temporary);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = failure("cannot replace", file);
        ::unlink(temporary.c_str());
        return error;
    }
    return {};
}

bool readFileContents(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    // Assigned only after a good read; an empty file gives an empty text and true.
    out = text.str();
    return true;
}

}  // namespace tw
