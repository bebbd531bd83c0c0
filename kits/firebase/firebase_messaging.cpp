/*
 * Hands one registration token and the incoming messages to listeners on the kit's worker. The
 * token is fetched once both the app and a listener exist: appReady covers listeners added before
 * the app, addTokenReceivedListener those added after. mutex_ guards the shared state, and
 * listeners are called from copies after it is released, so they can call back into this class
 * without deadlock.
 */
#include "kits/firebase/firebase_messaging.hpp"

#include <random>

#include "engine/loop/engine.hpp"
#include "engine/platform/atomic_file.hpp"
#include "kits/firebase/firebase_sdk.hpp"

namespace {

std::string newToken() {
    std::random_device entropy;
    std::string token;
    for (int i = 0; i < 64; ++i) token += "0123456789abcdef"[entropy() % 16];
    return token;
}

/// The token kept in `file`, made and kept there when there is none.
std::string keptToken(const std::optional<std::filesystem::path>& file, tw::PlatformLog& log) {
    std::string token;
    // A file that cannot be read, or holds only newlines and spaces, falls through to a new token.
    // The stripping also removes the newline written below.
    if (file && tw::readFileContents(*file, token)) {
        while (!token.empty() && (token.back() == '\n' || token.back() == ' ')) token.pop_back();
        if (!token.empty()) return token;
    }
    token = newToken();
    // A failed write only warns: this run still uses the token, but the next launch may not find
    // it.
    if (file)
        if (std::string error = tw::replaceFileContents(*file, token + "\n"); !error.empty()) log.warning("Firebase Messaging: " + error);
    return token;
}

}  // namespace

void FirebaseMessaging::addTokenReceivedListener(TokenListener listener) {
    if (!listener) return;
    std::optional<std::string> known;
    {
        std::lock_guard lock(mutex_);
        tokenListeners_.push_back(listener);
        // Adding the listener and reading token_ under one lock gives it the token once: either
        // through the post below or from the list fetchToken copies while storing the token.
        known = token_;
    }
    if (known) sdk_.worker().post([listener, token = *known] { listener(token); });
    else if (sdk_.defaultInstance() != nullptr) fetchToken();
}

void FirebaseMessaging::addMessageReceivedListener(MessageListener listener) {
    if (!listener) return;
    std::lock_guard lock(mutex_);
    messageListeners_.push_back(std::move(listener));
}

void FirebaseMessaging::deliver(FirebaseMessage message) {
    sdk_.worker().post([this, message = std::move(message)] {
        std::vector<MessageListener> listeners;
        {
            std::lock_guard lock(mutex_);
            listeners = messageListeners_;
            ++messages_;
        }
        for (const auto& l : listeners) l(message);
    });
}

std::optional<std::string> FirebaseMessaging::token() const {
    std::lock_guard lock(mutex_);
    return token_;
}

void FirebaseMessaging::appReady() {
    bool listening = false;
    {
        std::lock_guard lock(mutex_);
        listening = !tokenListeners_.empty();
    }
    if (listening) fetchToken();
}

void FirebaseMessaging::fetchToken() {
    {
        std::lock_guard lock(mutex_);
        // fetching_ is not cleared afterwards, so the token is fetched once per object; a listener
        // added meanwhile is already in the list the job will copy.
        if (fetching_ || token_) return;
        fetching_ = true;
    }
    sdk_.worker().post([this, file = sdk_.messagingTokenFile(), log = sdk_.engine().sharedLog()] {
        const std::string token = keptToken(file, *log);
        std::vector<TokenListener> listeners;
        {
            std::lock_guard lock(mutex_);
            token_ = token;
            listeners = tokenListeners_;
        }
        for (const auto& l : listeners) l(token);
    });
}

nlohmann::json FirebaseMessaging::dump() const {
    std::lock_guard lock(mutex_);
    return {{"hasToken", token_.has_value()},
            {"tokenListeners", tokenListeners_.size()},
            {"messageListeners", messageListeners_.size()},
            {"messagesReceived", messages_}};
}
