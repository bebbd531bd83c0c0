// The libcurl client against a loopback server: text, pictures, error statuses, refused
// connections, size limits, address checks, delivery through the main-loop queue (for nobody or
// for a component) and shutdown mid-request.
#include "engine/platform/curl_http_client.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/loop/engine.hpp"
#include "tests/support/closed_port.hpp"

namespace tw::testing {
namespace {

using namespace std::chrono_literals;

// Six RGBA pixels, 24 bytes, with the top row in the first 12. The alphas 128, 40, 80 and 120 make
// the exact comparison in the picture test fail if a decoder drops alpha or multiplies it into the
// colours. PNG is lossless, so every byte must survive the trip.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128,
                                           10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};  // 3 x 2

std::string pngOf(const std::vector<std::uint8_t>& rgba, int w, int h) {
    std::string out;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through `ctx`. It appends, because the encoder may hand its output over in pieces. The
    // stride is w * 4 bytes, 12 for a picture 3 wide.
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), static_cast<std::size_t>(size)); },
                           &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// Each test gets its own server, server thread and main-loop queue. Clients are locals of the test
// bodies, so they are gone before this fixture takes the server down.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        server.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("hello harbour", "text/plain"); });
        server.Get("/picture", [](const httplib::Request&, httplib::Response& r) { r.set_content(pngOf(kPixels, 3, 2), "image/png"); });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(5000, 'x'), "text/plain"); });
        // A chunked response carries no Content-Length, so its size shows only as the body
        // arrives: 5 chunks of 1000 bytes pass a limit of 4096 in the fifth.
        server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(1000, 'y');
                for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
        server.Get("/to-text", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/text"); });
        // Keeps a request open until release() or for 10 s. The handler runs on a server thread,
        // hence the mutex around `released`. The predicate also covers a release() that comes
        // before the request: the wait then ends at once.
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& r) {
            std::unique_lock lock(holdMutex);
            holdCv.wait_for(lock, 10s, [this] { return released; });
            r.set_content("late", "text/plain");
        });
        // Binding happens here and not on the new thread, so `port` is known before a test can
        // call url().
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is a no-op until the server loop runs: without this wait a test that never
        // talks to the server could stop it too early and hang in join().
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~HttpClientTest() override {
        // Must come first: a handler still waiting in /hold would otherwise keep the server thread
        // busy, and join() with it, for up to 10 s.
        release();
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Opens /hold for good: the flag is not reset, so later requests to it in the same test are
    // answered at once.
    void release() {
        std::lock_guard lock(holdMutex);
        released = true;
        holdCv.notify_all();
    }

    /// Runs the main-loop queue on this thread until `r` is done (at most 10 s).
    void wait(const std::shared_ptr<HttpRequest>& r) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Outcomes take effect only when the queue runs, so this loop has to pump it; sleeping
        // alone would leave the request undone until the deadline.
        while (!r->isDone() && std::chrono::steady_clock::now() < deadline) {
            queue->runPending();
            std::this_thread::sleep_for(1ms);
        }
        // A fatal assertion in a helper leaves only the helper. The calling test goes on after a
        // time-out, with the failure recorded.
        ASSERT_TRUE(r->isDone()) << r->url();
    }

    // Declared before `results`, which is initialised from it.
    std::shared_ptr<MainLoopQueue> queue = std::make_shared<MainLoopQueue>();
    MainLoopPoster results{queue};
    httplib::Server server;
    int port = 0;
    // Started in the constructor's body, when the mutex and condition variable declared below
    // already exist for the handlers to use.
    std::thread thread;
    std::mutex holdMutex;
    std::condition_variable holdCv;
    bool released = false;
};

TEST_F(HttpClientTest, TextArrivesOnTheMainThread) {
    CurlHttpClient client(results);
    std::thread::id calledOn;
    int calls = 0;
    // The callback writes to locals without a lock, because it runs inside wait(), on the test's
    // own thread.
    auto r = client.getText(url("/text"), [&](const HttpRequest& done) {
        calledOn = std::this_thread::get_id();
        ++calls;
        EXPECT_EQ(done.text(), "hello harbour");
    });
    // Holds however fast the server answers: nothing has run the queue yet.
    EXPECT_FALSE(r->isDone());
    wait(r);
    EXPECT_TRUE(r->succeeded());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, APictureIsDecodedToRgba) {
    CurlHttpClient client(results);
    auto r = client.getPicture(url("/picture"));
    wait(r);
    ASSERT_TRUE(r->succeeded()) << r->error();
    EXPECT_EQ(r->picture().width, 3);
    EXPECT_EQ(r->picture().height, 2);
    EXPECT_EQ(r->picture().rgba, kPixels);
}

// One way to fail and the text it must leave in error(). `path` is a std::string because the
// refused case puts its port in at run time.
struct Failure {
    const char* name;
    std::string path;  // on the test server; a full address when it holds "://"
    bool picture;
    const char* error;  // a fragment of the expected error text
};

class HttpFailures : public HttpClientTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(HttpFailures, ComeBackAsTheRequestsError) {
    HttpSettings s;
    // Lies between the 5000 bytes of the two big bodies and the short texts, so only the oversized
    // cases meet the limit.
    s.maxResponseBytes = 4096;
    CurlHttpClient client(results, s);
    const Failure& f = GetParam();
    const std::string address = f.path.find("://") != std::string::npos ? f.path : url(f.path);
    auto r = f.picture ? client.getPicture(address) : client.getText(address);
    wait(r);
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find(f.error), std::string::npos) << r->error();
}

// "onnect" matches both "Connect" and "connect". NotAPicture fetches a good 200 response, so its
// failure can come only from decoding. RedirectToAFile starts from an allowed address and must
// fail at the second hop, unlike OtherScheme, which is wrong from the start. The last argument
// names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailures,
    ::testing::Values(Failure{"NotFound", "/missing", false, "404"},
                      Failure{"Refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/text", false, "onnect"},
                      Failure{"Oversized", "/big", false, "larger than 4096 bytes"},
                      Failure{"OversizedWithoutLength", "/big-chunked", false, "larger than 4096 bytes"},
                      Failure{"NotAPicture", "/text", true, "cannot decode the picture"},
                      Failure{"RedirectToAFile", "/to-file", false, "file"},
                      Failure{"OtherScheme", "file:///etc/passwd", false, "only http and https"},
                      Failure{"Malformed", "http://", false, "not a valid address"}),
    [](const auto& p) { return std::string(p.param.name); });

// The counterpart of RedirectToAFile: a redirect to a relative path on the same server must end in
// the target's text.
TEST_F(HttpClientTest, RedirectsWithinHttpAreFollowed) {
    CurlHttpClient client(results);
    auto r = client.getText(url("/to-text"));
    wait(r);
    EXPECT_EQ(r->text(), "hello harbour");
}

TEST_F(HttpClientTest, LoopbackOnlyRefusesOtherHostsBeforeContactingThem) {
    HttpSettings s;
    s.loopbackOnly = true;
    CurlHttpClient client(results, s);
    // An address from a range reserved for documentation. Checking the error for "loopback" tells
    // a refusal by the setting from an ordinary failure to connect.
    auto away = client.getText("http://192.0.2.1/flags.json");
    auto home = client.getText(url("/text"));
    wait(away);
    wait(home);
    EXPECT_NE(away->error().find("loopback"), std::string::npos) << away->error();
    EXPECT_TRUE(home->succeeded()) << home->error();
}

TEST_F(HttpClientTest, ACancelledRequestCallsNothing) {
    CurlHttpClient client(results);
    bool called = false;
    auto r = client.getText(url("/text"), [&](const HttpRequest&) { called = true; });
    // Comes before the queue first runs, so the callback cannot have been called even if the
    // answer is already in. wait() still demands that the cancelled request becomes done.
    r->cancel();
    wait(r);
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, TheEngineHandsResultsOverAtTheEndOfAFrameAndACallbackErrorSparesTheOthers) {
    auto log = std::make_shared<PlatformLog>(100, false);
    Engine engine(TimeSettings{}, log);
    std::vector<std::string> phases;
    engine.addRenderStage([&] { phases.push_back("render"); });
    CurlHttpClient client(engine.mainLoopPoster());
    auto bad = client.getText(url("/text"), [](const HttpRequest&) { throw std::runtime_error("boom"); });
    auto good = client.getText(url("/text"), [&](const HttpRequest&) { phases.push_back("result"); });
    for (int i = 0; i < 5000 && !(bad->isDone() && good->isDone()); ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(good->succeeded());
    // The two requests may finish in either order, so frames may follow the result.
    const auto result = std::find(phases.begin(), phases.end(), "result");
    ASSERT_NE(result, phases.end());
    ASSERT_NE(result, phases.begin());
    EXPECT_EQ(*std::prev(result), "render");  // after the frame's rendering, in the queue phase
    EXPECT_TRUE(log->contains(LogLevel::Error, "main-loop action: boom"));
}

// Adds nothing to Component; the test needs only its lifetime and its poster().
class Downloader : public Component {
    TW_COMPONENT(Downloader, Component)
};

TEST_F(HttpClientTest, ARequestForAComponentComesBackOnlyWhileTheComponentLives) {
    Engine engine(TimeSettings{}, std::make_shared<PlatformLog>(100, false));
    Scene& scene = engine.createScene("Live");
    auto& gone = scene.createObject("Promotion").addComponent<Downloader>();
    auto& staying = scene.createObject("Flags").addComponent<Downloader>();
    CurlHttpClient client(engine.mainLoopPoster());
    std::vector<std::string> calls;
    // Both requests go to /hold, so neither can have an outcome before release(), and the test
    // decides what happens first.
    auto lost = client.getText(url("/hold"), gone.poster(), [&](const HttpRequest&) { calls.push_back("promotion"); });
    auto kept = client.getText(url("/hold"), staying.poster(), [&](const HttpRequest&) { calls.push_back("flags"); });
    engine.destroy(gone.gameObject());
    // A whole frame passes between destroy() and release(), so the component is gone before the
    // server answers its request.
    engine.runFrame(1.0 / 60);
    release();
    // Watches the client's count and not isDone(), since the dropped request never becomes done
    // and would use up all 5000 rounds.
    for (int i = 0; i < 5000 && client.inFlight() > 0; ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client.inFlight(), 0u) << "a dropped outcome leaves the count too";
    EXPECT_EQ(calls, std::vector<std::string>{"flags"});
    EXPECT_TRUE(kept->succeeded());
    // Dropping covers the whole outcome: the callback is not called, and the request object does
    // not change to done either.
    EXPECT_FALSE(lost->isDone());
}

TEST_F(HttpClientTest, WaitingForOutcomesEndsOnceEveryOneIsPostedAndTimesOutOnAHeldOne) {
    CurlHttpClient client(results);
    auto quick = client.getText(url("/text"));
    auto other = client.getText(url("/text"));
    EXPECT_TRUE(client.waitForOutcomes(10));
    // waitForOutcomes() waits for posting only and does not run the queue. Both outcomes therefore
    // sit in it, and the requests stay undone until runPending().
    EXPECT_EQ(queue->size(), 2u);   // posted, not yet handed over
    EXPECT_FALSE(quick->isDone());
    queue->runPending();
    EXPECT_TRUE(quick->succeeded() && other->succeeded());

    auto held = client.getText(url("/hold"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.waitForOutcomes(0.1));
    // A lower bound: the call must use its full 0.1 s, not return false at once on seeing an
    // unfinished request.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 100ms);
    release();
    // A wait that timed out does not give the request up; the same client can wait for it again.
    EXPECT_TRUE(client.waitForOutcomes(10));
    queue->runPending();
    EXPECT_EQ(held->text(), "late");
}

TEST_F(HttpClientTest, HeldOutcomesArePostedWhenReleasedInTheOrderTheRequestsWereStarted) {
    CurlHttpClient client(results);
    client.holdOutcomes();
    std::vector<std::string> order;
    auto slow = client.getText(url("/hold"), [&](const HttpRequest&) { order.push_back("slow"); });
    auto quick = client.getText(url("/text"), [&](const HttpRequest&) { order.push_back("quick"); });
    EXPECT_FALSE(client.waitForOutcomes(0.2));
    release();
    EXPECT_TRUE(client.waitForOutcomes(10)) << "a held outcome is no longer waited for";
    EXPECT_EQ(queue->size(), 0u) << "held, not posted";
    client.releaseOutcomes();
    EXPECT_EQ(queue->size(), 2u);
    queue->runPending();
    EXPECT_EQ(order, (std::vector<std::string>{"slow", "quick"})) << "the quick answer came first but was started second";
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, ShutsDownCleanlyWithRequestsInFlight) {
    // Outlives the client, so the requests can still be looked at after its destruction.
    std::vector<std::shared_ptr<HttpRequest>> held;
    const auto started = std::chrono::steady_clock::now();
    {
        CurlHttpClient client(results);
        for (int i = 0; i < 4; ++i) held.push_back(client.getText(url("/hold"), [](const HttpRequest&) { FAIL(); }));
        held.push_back(client.getPicture(url("/picture")));
        // Gives the requests time to reach the server, so that the client is destroyed with
        // transfers really under way.
        std::this_thread::sleep_for(50ms);
    }
    // /hold would answer only after 10 s, so finishing within 5 s shows that the destructor breaks
    // off the transfers instead of waiting for them.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    queue->runPending();  // what finished before the end still comes back; the held ones do not
    // Leaves out held[4], the picture, which may or may not have finished before the client went.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(held[i]->isDone());
}

}  // namespace
}  // namespace tw::testing
