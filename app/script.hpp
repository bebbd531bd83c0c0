#pragma once
// Scripts that drive a headless (or windowed) run as a player or a QA engineer would, one command
// per line. docs/scripts.md lists the commands. A script is parsed and checked as a whole before
// anything runs; it then executes during the input phase of the frames.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/engine.hpp"

namespace tw {

/// The longest run that scripts and the command line may ask for: a year of the (virtual)
/// clock, or a billion frames.
inline constexpr double kMaxRunSeconds = 365.0 * 24 * 60 * 60;
inline constexpr std::int64_t kMaxRunFrames = 1'000'000'000;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ScriptError {
    int line;
    std::string message;
};

/// Splits a line into words; double quotes group words ("Captain Jack"), # starts a comment.
std::vector<std::string> tokenizeScriptLine(const std::string& line);

class Script {
public:
    /// Parses and checks `text`; on the first bad line returns its error and no script.
    static std::optional<Script> parse(const std::string& text, ScriptError* error);
    static std::optional<Script> load(const std::string& path, ScriptError* error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

/// Plays a script against an engine, a few commands per frame.
class ScriptPlayer {
public:
    /// An extra command of a front end (a window's "screenshot", say).
    using Extension = std::function<void(const ScriptCommand&)>;

    ScriptPlayer(Engine& engine, Script script, int framesPerSecond);

    /// Has `extension` run the command `name` (one the script checker knows, such as
    /// "screenshot"). Without an extension a "screenshot" is logged as not taken.
    void setExtension(const std::string& name, Extension extension) { extensions_[name] = std::move(extension); }

    /// Runs the commands due in this frame; call it from the engine's input phase.
    void step();
    bool finished() const { return next_ >= script_.commands().size() && !waiting(); }
    /// The first command that failed while running, if any.
    const std::optional<ScriptError>& failure() const { return failure_; }

private:
    /// A "wait-until" in progress: its command and the frame at which it times out.
    struct UntilWait {
        std::size_t command;
        std::int64_t deadline;
    };

    bool waiting() const { return until_.has_value() || resumeFrame_ > engine_.time().frameCount(); }
    /// Whether the pending "wait-until" is met in this frame (and ends it); at its deadline an
    /// unmet one fails the script.
    bool untilMet();
    /// Stops the script at `c` with `what` as the reason.
    void fail(const ScriptCommand& c, const std::string& what);
    void execute(const ScriptCommand& c);
    Component& resolveComponent(const std::string& target);
    GameObject& resolveObject(const std::string& path, bool mustBeActive);

    Engine& engine_;
    Script script_;
    int fps_;
    std::size_t next_ = 0;
    std::int64_t resumeFrame_ = 0;
    std::optional<UntilWait> until_;
    std::optional<ScriptError> failure_;
    std::map<std::string, Extension> extensions_;
};

}  // namespace tw
