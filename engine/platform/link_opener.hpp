#pragma once
// Opening links: the app's page in the store, the studio's developer page, promoted games.
// Store links come from formats in the configuration ("market://details?id={package}"), with
// {package} replaced by the package identifier. Only http, https and market links are opened;
// anything else is refused with an error in the platform log. Every request is recorded (the
// state dump's "links" section shows them).
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace tw {

class Engine;

struct StoreLinkSettings {
    std::string packageId;      // this app's package identifier
    std::string storeLink;      // format of a page in the store app, with {package}
    std::string webStoreLink;   // format of the same page in a browser, with {package}
    std::string developerPage;  // address of the studio's page in the store
    bool preferStoreApp = true; // open store pages in the store app (else in the browser)
};

/// One request to open a link and what came of it.
struct LinkRequest {
    std::string url;
    bool opened = false;
    std::string note;  // why it was refused, or how it was handled
};

/// Why `url` may not be opened (not an http, https or market link, or malformed), or "".
std::string checkLink(std::string_view url);
/// `format` with every "{package}" replaced by `package`, percent-encoded.
std::string formatStoreLink(std::string_view format, std::string_view package);

class LinkOpener {
public:
    LinkOpener(std::shared_ptr<PlatformLog> log, StoreLinkSettings store);
    virtual ~LinkOpener() = default;

    /// Opens `url` when it is an http, https or market link; refuses (and logs) anything else.
    bool open(std::string_view url);
    /// The store page of `package` (this app's when empty), in the preferred form.
    std::string storePageLink(std::string_view package = {}) const;
    /// Opens the store page of `package` (this app's when empty).
    bool openStorePage(std::string_view package = {}) { return open(storePageLink(package)); }
    /// Opens the studio's developer page.
    bool openDeveloperPage() { return open(store_.developerPage); }
    const StoreLinkSettings& store() const { return store_; }
    /// Every request so far (the most recent 1000), oldest first.
    const std::vector<LinkRequest>& requests() const { return requests_; }
    /// The requests as JSON, for the state dump.
    nlohmann::json dump() const;

protected:
    /// Hands an accepted link to the system. Returns false with `note` saying why when it could
    /// not; on success `note` may say how it was handled.
    virtual bool launch(const std::string& url, std::string& note) = 0;

private:
    void record(LinkRequest r);

    std::shared_ptr<PlatformLog> log_;
    StoreLinkSettings store_;
    std::vector<LinkRequest> requests_;
};

/// Opens nothing and records every request: headless runs and tests.
class RecordingLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;

protected:
    bool launch(const std::string& url, std::string& note) override;
};

/// Opens links with a program (xdg-open by default) started directly, without a shell, with
/// the link as its only argument.
class ProgramLinkOpener : public LinkOpener {
public:
    ProgramLinkOpener(std::shared_ptr<PlatformLog> log, StoreLinkSettings store, std::string program = "xdg-open");
    /// Collects the openers that have ended.
    ~ProgramLinkOpener() override;

protected:
    bool launch(const std::string& url, std::string& note) override;

private:
    void reap();

    std::string program_;
    std::vector<pid_t> children_;
};

/// Adds the "links" section (the recorded requests of `opener`) to the engine's state dump.
void addLinksSection(Engine& engine, std::shared_ptr<LinkOpener> opener);

}  // namespace tw
