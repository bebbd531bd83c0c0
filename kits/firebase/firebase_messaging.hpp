#pragma once
// Firebase Messaging of the Firebase kit: the registration token of this installation and the
// messages the (pretend) server sends to it.
//
// The token is made once and kept in the data directory (firebase/messaging_token), so later
// launches get the same one. It is handed to the token listeners once the default app exists
// and a listener is there; messages arrive through `deliver` (tests, QA). Both kinds of
// listener are called on the kit's own thread, as the real service calls them, so they must
// only do thread-safe work (write to the log, say). Listeners are added on the main thread;
// `deliver` is safe from any thread.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FirebaseSdk;

struct FirebaseMessage {
    std::string from;                           // the sender
    std::string messageId;
    std::map<std::string, std::string> data;
};

class FirebaseMessaging {
public:
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const FirebaseMessage& message)>;

    explicit FirebaseMessaging(FirebaseSdk& sdk) : sdk_(sdk) {}

    /// Adds a listener for the registration token; it gets the token once it is known.
    void addTokenReceivedListener(TokenListener listener);
    /// Adds a listener for received messages.
    void addMessageReceivedListener(MessageListener listener);
    /// A message arriving for this installation.
    void deliver(FirebaseMessage message);
    /// The token, once it has been handed out.
    std::optional<std::string> token() const;

    /// Called by the kit when the default app appears: hands out the token if anyone listens.
    void appReady();

    /// Listeners and whether a token was handed out (never its value), for the dump.
    nlohmann::json dump() const;

private:
    void fetchToken();

    FirebaseSdk& sdk_;
    mutable std::mutex mutex_;
    std::vector<TokenListener> tokenListeners_;      // guarded by mutex_
    std::vector<MessageListener> messageListeners_;  // guarded by mutex_
    std::optional<std::string> token_;               // guarded by mutex_
    bool fetching_ = false;                          // guarded by mutex_
    int messages_ = 0;                               // guarded by mutex_
};
