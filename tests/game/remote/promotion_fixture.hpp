#pragma once
// Cross-promotion against a real loopback server: the catalogue and house ad of list 1 wired to
// it through the reference container, the ad policy with its switches, a reachability the test
// switches and a link opener that records. Frames wait for every request's outcome, so game
// time moves only by whole frames whatever the network takes.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/curl_http_client.hpp"
#include "engine/platform/game_config.hpp"
#include "engine/platform/link_opener.hpp"
#include "engine/render/picture_library.hpp"
#include "game/remote/chartboost_manager.hpp"
#include "game/remote/custom_cross_promotional_reference_container.hpp"
#include "game/remote/json_parsing.hpp"
#include "tests/game/ads/ad_policy_fixture.hpp"

namespace tw::testing {

/// A w x h PNG of one colour.
inline std::string pngOf(int w, int h, std::uint8_t shade = 200) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), shade);
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

class PromotionTest : public AdPolicyTest {
protected:
    static constexpr const char* kPackage = "com.tidewater.shipdriving";
    static constexpr double kFrame = 1.0 / 64.0;  // exact in binary

    PromotionTest() {
        server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++hits_[req.path];
            const auto it = routes_.find(req.path);
            if (it == routes_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, it->second.type);
        });
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        serverThread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        HttpSettings http;
        http.connectTimeoutSeconds = 1;
        http.timeoutSeconds = 2;
        http.maxPicturePixels = 64 * 64;
        client = std::make_shared<CurlHttpClient>(engine.mainLoopPoster(), http);
        engine.provide<HttpClient>(client);
        auto config = std::make_shared<GameConfig>();
        config->app.packageId = kPackage;
        engine.provide<GameConfig>(config);
        links = std::make_shared<RecordingLinkOpener>(log, StoreLinkSettings{});
        engine.provide<LinkOpener>(links);
        engine.provide<PictureLibrary>(std::make_shared<PictureLibrary>("no-such-folder"));
        verboseLogging();
        policy->showCustomNativeAdsFlag = true;
    }
    ~PromotionTest() override {
        server.stop();
        serverThread.join();
    }

    void serve(const std::string& path, std::string body, int status = 200, std::string type = "application/json") {
        std::lock_guard lock(mutex);
        routes_[path] = Route{status, std::move(body), std::move(type)};
    }
    void servePicture(const std::string& path, int w = 4, int h = 4) { serve(path, pngOf(w, h), 200, "image/png"); }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex);
        return hits_[path];
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    /// One frame of kFrame, then frames of no time until every request out has come back.
    void frame() {
        engine.runFrame(kFrame);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (client->inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            client->waitForOutcomes(5);
            // The worker lets go of a finished request just after posting its outcome.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            engine.runFrame(0.0);
        }
        ASSERT_EQ(client->inFlight(), 0u) << "a request did not come back";
    }
    void playFor(double s) {
        const double until = now() + s;
        while (now() < until - 1e-9) frame();
    }

    /// An object (inactive until `activate`) with a component C, for setting fields first.
    template <class C>
    C& makeInactive(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = parent ? engine.createObject(name, parent) : liveScene().createObject(name);
        o.setActive(false);
        return o.addComponent<C>();
    }
    /// `n` picture slots under `parent`.
    std::vector<Ref<Image>> slots(GameObject& parent, int n) {
        std::vector<Ref<Image>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(&engine.createObject("Slot" + std::to_string(i), &parent).addComponent<Image>());
        return out;
    }

    /// The catalogue of list 1 with five picture addresses (/icon0.png ... /icon4.png) and the
    /// house ad, both wired to the container; call `startCatalogue` once the server is set.
    void makeCatalogue() {
        catalogue = &makeInactive<JsonParsing>("Catalogue");
        catalogue->ServerUrlForLinks = url("/links.json");
        catalogue->ServerUrlForNameAndDescription = url("/names.json");
        for (int i = 0; i < 5; ++i) catalogue->GameImagesURLs.push_back(url("/icon" + std::to_string(i) + ".png"));
        catalogue->IconObject = engine.createObject("Icons", &catalogue->gameObject());
        catalogue->GameImageArray = slots(*catalogue->IconObject, 5);
        catalogue->gameNames.assign(4, "");
        catalogue->gameDescriptions.assign(4, "");
        houseAd = &makeInactive<ChartboostManager>("HouseAd");
        houseAd->serverlink = url("/housead.json");
        houseAd->ChartboostImageLink = url("/housead1.png");
        houseAd->ChartboostSecondImageLink = url("/housead2.png");
        houseAd->ChartboostBg = engine.createObject("ChartboostBg", &houseAd->gameObject());
        houseAd->ChartboostBg->setActive(false);
        houseAd->ChartboostImage = houseAd->ChartboostBg->addComponent<Image>();
        container = &make<CustomCrossPromotionalReferenceContainer>("Container");
        container->jsonParsersArray = {Ref<JsonParsing>(catalogue), Ref<JsonParsing>(catalogue)};
        container->chartboostManagersArray = {Ref<ChartboostManager>(houseAd), Ref<ChartboostManager>(houseAd)};
    }
    void startCatalogue() {
        catalogue->gameObject().setActive(true);
        houseAd->gameObject().setActive(true);
        frame();
        frame();
    }
    bool linkOpened(const std::string& u) const {
        for (const LinkRequest& r : links->requests())
            if (r.url == u) return r.opened;
        return false;
    }

    struct Route {
        int status = 200;
        std::string body;
        std::string type;
    };
    httplib::Server server;
    int port = 0;
    std::thread serverThread;
    std::mutex mutex;
    std::map<std::string, Route> routes_;
    std::map<std::string, int> hits_;
    std::shared_ptr<CurlHttpClient> client;
    std::shared_ptr<RecordingLinkOpener> links;
    JsonParsing* catalogue = nullptr;
    ChartboostManager* houseAd = nullptr;
    CustomCrossPromotionalReferenceContainer* container = nullptr;
};

}  // namespace tw::testing
