#pragma once
// The default Firebase app of the Firebase kit: it exists once the dependency check has
// answered Available, and carries the project's options from game.toml's [firebase] table.
#include <string>

struct FirebaseOptions {
    std::string projectId, appId, apiKey, messagingSenderId;
};

class FirebaseApp {
public:
    explicit FirebaseApp(FirebaseOptions options) : options_(std::move(options)) {}
    /// "[DEFAULT]", as the default app is called.
    const std::string& name() const { return name_; }
    const FirebaseOptions& options() const { return options_; }

private:
    std::string name_ = "[DEFAULT]";
    FirebaseOptions options_;
};
