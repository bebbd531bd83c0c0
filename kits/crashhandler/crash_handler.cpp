/*
 * Writes a text report when the process dies from one of five signals or from std::terminate, then
 * lets the earlier handlers or the default action finish the job. install() prepares the paths,
 * the alternate stack and the handlers beforehand, since a crashing thread cannot rely on the
 * heap. onSignal() and onTerminate() first claim g_handlingThread, so one thread reports at a
 * time, and both write through writeReportFile(). g_terminateReported then keeps the abort that
 * follows a terminate from producing a second report.
 */
#include "kits/crashhandler/crash_handler.hpp"

#include <cxxabi.h>
#include <fcntl.h>
#include <libunwind.h>
#include <signal.h>
#include <ucontext.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <typeinfo>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxFrames = 64;
constexpr std::size_t kTextSize = 1024;

// Everything the handlers read is set up in advance; the folder and version live in two slots
// so that a new install never changes the text a crashing thread may be reading.
struct Target {
    char folder[PATH_MAX];
    char version[64];
};
Target g_targets[2];
// Index of the slot in use; -1 turns reporting off.
std::atomic<int> g_target{-1};

struct sigaction g_previous[NSIG];
std::terminate_handler g_previousTerminate = nullptr;
bool g_installed = false;  // main thread

std::atomic<long> g_handlingThread{0};  // the thread writing a report, 0 when none
volatile sig_atomic_t g_terminateReported = 0;

// Static, so the handler has a stack even when the thread's own is used up.
alignas(16) char g_altStack[256 * 1024];

// --- async-signal-safe output -------------------------------------------------------------

/// The decimal text of `v` (at most 20 digits and a NUL) in `out`; returns `out`.
const char* decimal(std::uint64_t v, char (&out)[24]) {
    // The digits come out lowest first: 120 is gathered as 0, 2, 1 and then turned round. The loop
    // runs once for 0 too.
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    out[n] = '\0';
    return out;
}

/// A small buffered writer over a file descriptor, using write(2) only.
class Out {
public:
    explicit Out(int fd) : fd_(fd) {}
    ~Out() { flush(); }

    Out& text(const char* s) {
        while (*s != '\0') put(*s++);
        return *this;
    }
    Out& dec(std::uint64_t v) {
        char digits[24];
        return text(decimal(v, digits));
    }
    /// `v` in hexadecimal with at least `width` digits.
    Out& hex(std::uint64_t v, int width) {
        // 500 is 0x1f4: three digits, so shifts of 8, 4 and 0 print it, and a width of 16 puts
        // thirteen zeros in front. The limit of 16 digits keeps the shift below 64 bits, where it
        // would become undefined.
        int digits = 1;
        while (digits < 16 && (v >> (digits * 4)) != 0) ++digits;
        if (digits < width) digits = width;
        text("0x");
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) put("0123456789abcdef"[(v >> shift) & 0xf]);
        return *this;
    }
    Out& line(const char* s) { return text(s).text("\n"); }
    void flush() {
        // write() may take only part of the buffer or be interrupted, so the loop goes on from
        // done. On a real error the rest is dropped, and the buffer is emptied either way so that
        // put() has room again.
        std::size_t done = 0;
        while (done < used_) {
            const ssize_t n = ::write(fd_, buffer_ + done, used_ - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        used_ = 0;
    }

private:
    void put(char c) {
        if (used_ == sizeof buffer_) flush();
        buffer_[used_++] = c;
    }

    int fd_;
    char buffer_[512];
    std::size_t used_ = 0;
};

/// Appends `s` to `dst` (of `size` bytes) at `at`; returns the new end.
std::size_t append(char* dst, std::size_t size, std::size_t at, const char* s) {
    while (*s != '\0' && at + 1 < size) dst[at++] = *s++;
    // One byte is always kept for the NUL, so long text is cut rather than overrunning. The caller
    // must pass an end below size.
    dst[at] = '\0';
    return at;
}

std::size_t appendDec(char* dst, std::size_t size, std::size_t at, std::uint64_t v) {
    char digits[24];
    return append(dst, size, at, decimal(v, digits));
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (abort)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        default: return "signal";
    }
}

long threadId() { return static_cast<long>(::syscall(SYS_gettid)); }

void writeFrames(Out& out, unw_cursor_t& cursor) {
    char name[256];
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        unw_word_t ip = 0, offset = 0;
        if (unw_get_reg(&cursor, UNW_REG_IP, &ip) != 0 || ip == 0) break;
        out.text("#").dec(static_cast<std::uint64_t>(frame)).text(" ").hex(ip, 16);
        if (unw_get_proc_name(&cursor, name, sizeof name, &offset) == 0) out.text(" ").text(name).text("+").hex(offset, 1);
        out.text("\n");
        // 0 means the outermost frame was reached, a negative value that unwinding failed;
        // kMaxFrames bounds deep or looping stacks.
        if (unw_step(&cursor) <= 0) break;
    }
}

/// The backtrace from the signal's context, or from here when there is none. On this platform
/// libunwind's context is the C library's ucontext_t, so getcontext (libc's) serves, and only
/// libunwind's generic library is needed.
void writeBacktrace(Out& out, ucontext_t* context) {
    unw_cursor_t cursor;
    if (context != nullptr) {
        // The flag says the context is an interrupted instruction, not a return address, so the
        // first frame is looked up at its exact place.
        if (unw_init_local2(&cursor, reinterpret_cast<unw_context_t*>(context), UNW_INIT_SIGNAL_FRAME) == 0) writeFrames(out, cursor);
        else out.line("(no backtrace)");
        return;
    }
    ucontext_t own;
    if (::getcontext(&own) == 0 && unw_init_local(&cursor, reinterpret_cast<unw_context_t*>(&own)) == 0) writeFrames(out, cursor);
    else out.line("(no backtrace)");
}

/// Writes a whole report for `reason` (and `detail`, which may be empty); async-signal-safe.
bool writeReportFile(const char* reason, const char* detail, ucontext_t* context) {
    // Read once, so folder and version come from the same slot even if install() switches
    // meanwhile.
    const int slot = g_target.load();
    if (slot < 0) return false;
    const Target& target = g_targets[slot];
    const std::uint64_t now = static_cast<std::uint64_t>(::time(nullptr));
    const std::uint64_t pid = static_cast<std::uint64_t>(::getpid());

    char finalPath[PATH_MAX + 64], temporaryPath[PATH_MAX + 64];
    std::size_t n = append(finalPath, sizeof finalPath, 0, target.folder);
    n = append(finalPath, sizeof finalPath, n, "/");
    n = append(finalPath, sizeof finalPath, n, CrashHandler::kReportPrefix);
    n = appendDec(finalPath, sizeof finalPath, n, now);
    n = append(finalPath, sizeof finalPath, n, "-");
    n = appendDec(finalPath, sizeof finalPath, n, pid);
    // Both names share this stem; n stays at its end while the two suffixes are added.
    std::memcpy(temporaryPath, finalPath, n + 1);
    append(temporaryPath, sizeof temporaryPath, n, ".tmp");
    append(finalPath, sizeof finalPath, n, CrashHandler::kReportExtension);

    const int fd = ::open(temporaryPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    {
        // The inner block ends before fsync() so that the destructor's flush puts the last bytes
        // in the file first.
        Out out(fd);
        out.line("Tidewater crash report");
        out.text("version: ").line(target.version);
        out.text("time: ").dec(now).text("\n");
        out.text("pid: ").dec(pid).text("\n");
        out.text("thread: ").dec(static_cast<std::uint64_t>(threadId())).text("\n");
        out.text("reason: ").text(reason);
        if (detail != nullptr && *detail != '\0') out.text(" ").text(detail);
        out.text("\n");
        out.line("backtrace:");
        writeBacktrace(out, context);
        out.line("end");
    }
    ::fsync(fd);
    ::close(fd);
    // The rename comes last, so if the process dies during writing, only the .tmp file is left.
    return ::rename(temporaryPath, finalPath) == 0;
}

/// Makes the handler that was installed before ours (or the default action) deal with `sig`.
void passOn(int sig, siginfo_t* info, void* context) {
    struct sigaction& previous = g_previous[sig];
    // SIG_DFL and SIG_IGN cannot be called; both lead to the default action, so a signal that was
    // ignored before still ends the process.
    const bool isFunction = (previous.sa_flags & SA_SIGINFO) != 0 ? previous.sa_sigaction != nullptr
                                                                    : previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN;
    if (!isFunction) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(sig, &fallback, nullptr);
        ::raise(sig);  // delivered once this handler returns, with the default action
        return;
    }
    ::sigaction(sig, &previous, nullptr);
    // The earlier handler is already back in place, so if it returns and the fault repeats, the
    // signal goes straight to it.
    if ((previous.sa_flags & SA_SIGINFO) != 0) previous.sa_sigaction(sig, info, context);
    else previous.sa_handler(sig);
}

void onSignal(int sig, siginfo_t* info, void* context) {
    const long self = threadId();
    // A failed exchange puts the holder's id into idle, which tells a crash of another thread from
    // one inside this thread's own report.
    long idle = 0;
    if (!g_handlingThread.compare_exchange_strong(idle, self)) {
        if (idle != self) {
            // Another thread is writing its report; the process ends when it is done.
            for (;;) ::pause();
        }
        passOn(sig, info, context);  // this thread crashed while writing its own report
        return;
    }
    if (g_terminateReported == 0) {
        char detail[64];
        detail[0] = '\0';
        if (sig != SIGABRT && info != nullptr) {
            std::size_t n = append(detail, sizeof detail, 0, "at address 0x");
            const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
            for (int shift = 60; shift >= 0; shift -= 4) {
                if (n + 1 >= sizeof detail) break;
                detail[n++] = "0123456789abcdef"[(address >> shift) & 0xf];
            }
            detail[n] = '\0';
        }
        char reason[64];
        std::size_t r = append(reason, sizeof reason, 0, "signal ");
        // With SIGSEGV as 11, the text reads "signal 11 SIGSEGV (invalid memory access)".
        r = appendDec(reason, sizeof reason, r, static_cast<std::uint64_t>(sig));
        r = append(reason, sizeof reason, r, " ");
        append(reason, sizeof reason, r, signalName(sig));
        writeReportFile(reason, detail, static_cast<ucontext_t*>(context));
    }
    passOn(sig, info, context);
}

[[noreturn]] void onTerminate() {
    // Not a signal handler: the exception's text may be looked up, but the report is written
    // the same way.
    static char reason[kTextSize];
    std::size_t n = 0;
    if (std::exception_ptr current = std::current_exception()) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        int status = -1;
        // The demangled name is allocated with malloc, hence the free() below; when demangling
        // fails, the raw type name is used.
        char* readable = type != nullptr ? abi::__cxa_demangle(type->name(), nullptr, nullptr, &status) : nullptr;
        n = append(reason, sizeof reason, 0, "uncaught exception ");
        n = append(reason, sizeof reason, n, readable != nullptr ? readable : type != nullptr ? type->name() : "of unknown type");
        std::free(readable);
        try {
            // Thrown again to reach what(); an exception not derived from std::exception leaves
            // just its type in the report.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            n = append(reason, sizeof reason, n, ": ");
            append(reason, sizeof reason, n, e.what());
        } catch (...) {
        }
    } else {
        append(reason, sizeof reason, 0, "std::terminate called without an active exception");
    }
    long idle = 0;
    if (g_handlingThread.compare_exchange_strong(idle, threadId())) {
        writeReportFile(reason, "", nullptr);
        // Set before the claim is released, so the SIGABRT raised by the abort finds it and skips
        // a second report.
        g_terminateReported = 1;
        g_handlingThread.store(0);
    }
    if (g_previousTerminate != nullptr) g_previousTerminate();
    std::abort();
}

}  // namespace

void CrashHandler::install(const std::filesystem::path& folder, std::string_view version) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The first install takes slot 0, a repeated one the slot not in use.
    const int slot = g_target.load() == 0 ? 1 : 0;
    Target& target = g_targets[slot];
    std::snprintf(target.folder, sizeof target.folder, "%s", folder.c_str());
    std::snprintf(target.version, sizeof target.version, "%.*s", static_cast<int>(version.size()), version.data());
    g_target.store(slot);
    // A repeated install only changes the texts. Installing the handlers again would record
    // onSignal() in g_previous, and passOn() would then call it as the earlier handler.
    if (g_installed) return;

    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction ours {};
    ours.sa_sigaction = onSignal;
    // SA_ONSTACK runs the handler on the alternate stack, which a stack overflow on this thread
    // needs; SA_SIGINFO supplies the address and the context.
    ours.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&ours.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &ours, &g_previous[sig]);
    g_previousTerminate = std::set_terminate(onTerminate);
    g_installed = true;
}

void CrashHandler::uninstall() {
    if (!g_installed) return;
    for (int sig : kSignals) ::sigaction(sig, &g_previous[sig], nullptr);
    std::set_terminate(g_previousTerminate);
    // From here writeReportFile() returns false until the next install.
    g_target.store(-1);
    g_installed = false;
}

bool CrashHandler::installed() { return g_installed; }

// The process goes on afterwards; the null context makes the backtrace start from this call rather
// than at a signal.
bool CrashHandler::writeReport(const char* reason) { return writeReportFile(reason, "", nullptr); }
