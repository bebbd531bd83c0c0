/*
 * Checks links, hands them to something that opens them, and remembers the outcome. open() runs a
 * link through checkLink, passes an accepted one to the derived class's launch(), logs a failure
 * and records the request either way. One launch() only notes the link; the other spawns a
 * configured program with the link as its argument. Store page addresses are built here from a
 * format and a package name, and the recorded requests go into the engine's state dump as JSON.
 */
#include "engine/platform/link_opener.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/debug/state_dump.hpp"
#include "engine/loop/engine.hpp"

extern char** environ;

namespace tw {

namespace {

constexpr std::size_t kKeptRequests = 1000;

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

// Returns the reason for refusal, or an empty string when the link may be opened; open() relies on
// empty meaning accepted.
std::string checkLink(std::string_view url) {
    if (url.empty()) return "no link";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "the link holds spaces or control characters";
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the link has no scheme";
    const std::string_view scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return "the link has no scheme";
    const std::string s = lower(scheme);
    if (s != "http" && s != "https" && s != "market") return "only http, https and market links are opened, not " + s;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.rfind("//", 0) != 0 || rest.size() == 2 || rest[2] == '/') return "the link names no host";
    return {};
}

std::string formatStoreLink(std::string_view format, std::string_view package) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Other bytes become percent escapes, high half first: a space (0x20) gives hex[2] and hex[0],
    // so "a b" turns into "a%20b".
    for (unsigned char c : package) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    static constexpr std::string_view placeholder = "{package}";
    std::string out;
    // Replaces every placeholder in one pass over the format; inserted text goes to out and is not
    // scanned again.
    for (std::size_t i = 0; i < format.size();) {
        if (format.substr(i, placeholder.size()) == placeholder) {
            out += encoded;
            i += placeholder.size();
        } else {
            out += format[i++];
        }
    }
    return out;
}

LinkOpener::LinkOpener(std::shared_ptr<PlatformLog> log, StoreLinkSettings store)
    : log_(log ? std::move(log) : std::make_shared<PlatformLog>()), store_(std::move(store)) {}

// An empty package means the app's own. If the preferred format is empty the other one is used;
// with both empty the result is empty, which open() refuses as "no link".
std::string LinkOpener::storePageLink(std::string_view package) const {
    const std::string_view p = package.empty() ? std::string_view(store_.packageId) : package;
    const std::string& first = store_.preferStoreApp ? store_.storeLink : store_.webStoreLink;
    const std::string& second = store_.preferStoreApp ? store_.webStoreLink : store_.storeLink;
    return formatStoreLink(first.empty() ? second : first, p);
}

bool LinkOpener::open(std::string_view url) {
    LinkRequest r{std::string(url), false, checkLink(url)};
    if (r.note.empty()) r.opened = launch(r.url, r.note);
    if (!r.opened) log_->error("cannot open the link \"" + r.url + "\": " + r.note);
    // Copied first because r is moved into the record.
    const bool opened = r.opened;
    record(std::move(r));
    return opened;
}

void LinkOpener::record(LinkRequest r) {
    // Drops the oldest request once 1000 are held, so the list stays bounded.
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
    requests_.push_back(std::move(r));
}

nlohmann::json LinkOpener::dump() const {
    nlohmann::json out = nlohmann::json::array();
    for (const LinkRequest& r : requests_) out.push_back({{"url", r.url}, {"opened", r.opened}, {"note", r.note}});
    return out;
}

bool RecordingLinkOpener::launch(const std::string&, std::string& note) {
    note = "recorded";
    return true;
}

ProgramLinkOpener::ProgramLinkOpener(std::shared_ptr<PlatformLog> log, StoreLinkSettings store, std::string program)
    : LinkOpener(std::move(log), std::move(store)), program_(std::move(program)) {}

ProgramLinkOpener::~ProgramLinkOpener() { reap(); }

void ProgramLinkOpener::reap() {
    // WNOHANG makes waitpid return 0 while a child still runs, so just those stay listed; ended
    // ones are collected without blocking and leave no zombies.
    children_.erase(std::remove_if(children_.begin(), children_.end(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

bool ProgramLinkOpener::launch(const std::string& url, std::string& note) {
    reap();
    if (program_.empty()) {
        note = "no opener program is configured";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable char pointers, hence the local copies. The link is a single argument and
    // no shell interprets it.
    std::string program = program_, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so rc goes to strerror rather than errno.
    if (rc != 0) {
        note = "cannot start " + program_ + ": " + std::strerror(rc);
        return false;
    }
    // Kept for a later reap(); success means the program was started, not that it showed the page.
    children_.push_back(pid);
    note = "handed to " + program_;
    return true;
}

void addLinksSection(Engine& engine, std::shared_ptr<LinkOpener> opener) {
    // The section's callback shares ownership, keeping the opener alive for later dumps.
    stateDump(engine).addSection("links", [opener = std::move(opener)] { return opener->dump(); });
}

}  // namespace tw
