/*
 * Turns script text into checked commands and plays them against the engine frame by frame.
 * Parsing splits each line into words and checks the command's name, argument count and values, so
 * a bad line is found before the run; what depends on the running game, such as an object path or
 * a component type, is resolved when its command executes. The player keeps the index of the next
 * command and two kinds of wait, a resume frame and a pending wait-until. A call of step() runs
 * commands until a wait holds them back, and the first failure ends the script.
 */
#include "app/script.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "engine/platform/reachability.hpp"
#include "engine/ui/pointer_events.hpp"

namespace tw {

// Scans the line once, building the current word in `cur`. Quotes may open in the middle of a word
// and do not end it: ab"c d"e is the one word abc de. A backslash takes the next character
// literally, but only inside quotes. Throws ValueError when a quote is left open.
std::vector<std::string> tokenizeScriptLine(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    bool inQuotes = false, have = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char ch = line[i];
        if (inQuotes) {
            if (ch == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (ch == '"') inQuotes = false;
            else cur += ch;
        } else if (ch == '"') {
            // `have` is set by the quote itself, so "" yields an empty word: set-pref name string
            // "" has three arguments, the last one empty.
            inQuotes = have = true;
        } else if (ch == '#') {
            // Ends the line even in the middle of a word; the part before the # is still added
            // after the loop.
            break;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            // The carriage return counts as a space, so files with CRLF line ends parse the same.
            // A run of spaces adds nothing, because `have` is false after the first.
            if (have) out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += ch;
            have = true;
        }
    }
    if (inQuotes) throw ValueError("unterminated quote");
    if (have) out.push_back(cur);
    return out;
}

namespace {

// How many arguments a command takes, both bounds included.
struct Shape {
    std::size_t minArgs, maxArgs;
};

// The table of known commands, built on first use. A name absent here is rejected by check(), so
// an extension can only serve a name listed here. For "call" the minimum of two is the target and
// the operation; the operation's own arguments follow.
const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s = {
        {"wait", {1, 1}},         {"frames", {1, 1}},  {"click", {1, 1}},  {"press", {1, 1}},
        {"release", {1, 1}},      {"call", {2, 64}},   {"set-pref", {3, 3}}, {"load", {1, 1}},
        {"axis", {2, 2}},         {"key", {2, 2}},     {"touch", {3, 3}},  {"reachability", {1, 1}},
        {"pause", {0, 0}},        {"resume", {0, 0}},  {"quit", {0, 0}},    {"screenshot", {1, 1}},
        {"wait-until", {3, 3}},
    };
    return s;
}

/// Whether `s` is a number from `lo` to `hi` (so neither NaN nor infinite).
bool isNumber(const std::string& s, double lo = -std::numeric_limits<float>::max(), double hi = std::numeric_limits<float>::max()) {
    try {
        const double v = toDouble(Value(s));
        // The default bounds are those of float because axis, touch and set-pref float narrow the
        // value to one when they execute.
        return std::isfinite(v) && v >= lo && v <= hi;
    } catch (const ValueError&) {
        return false;
    }
}

bool isSeconds(const std::string& s) { return isNumber(s, 0, kMaxRunSeconds); }

const std::string& secondsRange() {
    // The cast to an integer makes the text read 31536000 rather than 31536000.000000.
    static const std::string range = "a number from 0 to " + std::to_string(static_cast<std::int64_t>(kMaxRunSeconds));
    return range;
}

// Returns what is wrong with the command, or an empty string when it may run. execute() relies on
// these checks: it indexes the arguments and converts them without testing again.
std::string check(const ScriptCommand& c) {
    auto it = shapes().find(c.name);
    if (it == shapes().end()) return "unknown command \"" + c.name + "\"";
    const Shape& sh = it->second;
    // Comes before the tests of single arguments, which index `a` and need the count to be right.
    if (c.args.size() < sh.minArgs || c.args.size() > sh.maxArgs) {
        std::ostringstream m;
        m << c.name << " takes ";
        if (sh.minArgs == sh.maxArgs) m << sh.minArgs;
        else m << "at least " << sh.minArgs;
        m << " argument(s), got " << c.args.size();
        return m.str();
    }
    const auto& a = c.args;
    if (c.name == "wait" && !isSeconds(a[0])) return "wait needs seconds (" + secondsRange() + ")";
    if (c.name == "frames") {
        try {
            // Text that is no whole number throws and gets the message below; a number out of
            // range gets this one. The upper limit also keeps the sum of current frame and count
            // in execute() far from overflow.
            if (const std::int64_t n = toInt(Value(a[0])); n < 0 || n > kMaxRunFrames)
                return "frames needs a count from 0 to " + std::to_string(kMaxRunFrames);
        } catch (const ValueError&) {
            return "frames needs a whole number";
        }
    }
    if ((c.name == "click" || c.name == "press" || c.name == "release" || c.name == "wait-until") && a[0].front() != '/')
        return c.name + " needs an object path starting with /";
    if (c.name == "wait-until") {
        if (a[1] != "shown" && a[1] != "hidden") return "wait-until needs shown or hidden";
        if (!isSeconds(a[2])) return "wait-until needs a timeout in seconds (" + secondsRange() + ")";
    }
    if (c.name == "call" && a[0].front() != '@' && a[0].find(':') == std::string::npos)
        return "call needs PATH:Type or @Type, got \"" + a[0] + "\"";
    if (c.name == "set-pref") {
        static const std::set<std::string> types = {"int", "float", "string"};
        if (!types.count(a[1])) return "set-pref type must be int, float or string";
        if (a[1] == "int") {
            // Stored as an int: a value beyond its range would come back as another number.
            std::int64_t v = 0;
            try {
                v = toInt(Value(a[2]));
            } catch (const ValueError&) {
                return "set-pref int needs a whole number";
            }
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return "set-pref int needs a whole number from " + std::to_string(std::numeric_limits<int>::min()) + " to " +
                       std::to_string(std::numeric_limits<int>::max()) + ", got " + a[2];
        }
        if (a[1] == "float" && !isNumber(a[2])) return "set-pref float needs a number";
    }
    if (c.name == "axis" && !isNumber(a[1])) return "axis needs a number";
    if (c.name == "key" && a[1] != "down" && a[1] != "up") return "key needs down or up";
    if (c.name == "touch") {
        if (!isNumber(a[0]) || !isNumber(a[1])) return "touch needs X and Y numbers";
        if (a[2] != "began" && a[2] != "moved" && a[2] != "ended") return "touch phase must be began, moved or ended";
    }
    if (c.name == "reachability" && a[0] != "on" && a[0] != "off") return "reachability needs on or off";
    return {};
}

}  // namespace

std::optional<Script> Script::parse(const std::string& text, ScriptError* error) {
    Script s;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that the number in an error matches the line
        // in the file.
        ++n;
        std::vector<std::string> words;
        try {
            words = tokenizeScriptLine(line);
        } catch (const ValueError& e) {
            if (error) *error = {n, e.what()};
            return std::nullopt;
        }
        if (words.empty()) continue;
        ScriptCommand c{n, words.front(), {words.begin() + 1, words.end()}};
        if (std::string problem = check(c); !problem.empty()) {
            if (error) *error = {n, problem};
            return std::nullopt;
        }
        s.commands_.push_back(std::move(c));
    }
    return s;
}

std::optional<Script> Script::load(const std::string& path, ScriptError* error) {
    std::ifstream f(path);
    if (!f) {
        if (error) *error = {0, "cannot read script " + path};
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(ss.str(), error);
}

ScriptPlayer::ScriptPlayer(Engine& engine, Script script, int framesPerSecond)
    : engine_(engine), script_(std::move(script)), fps_(framesPerSecond) {}

// Several commands may run in one frame: the loop goes on until a wait is pending, the script ends
// or a command fails. A wait that is already over, such as "frames 0", does not give up the frame.
void ScriptPlayer::step() {
    while (!failure_) {
        // Tested before waiting(), which stays true as long as `until_` is set; untilMet() is what
        // clears it.
        if (until_ && !untilMet()) return;
        if (waiting() || next_ >= script_.commands().size()) return;
        // The index moves on before the command runs, so execute() finds the current command at
        // next_ - 1.
        const ScriptCommand& c = script_.commands()[next_++];
        try {
            execute(c);
        } catch (const std::exception& e) {
            fail(c, e.what());
        }
    }
}

// An object that does not exist counts as hidden, so "hidden" is also met once the object is
// destroyed. The condition is tested before the deadline: one that comes true in the deadline
// frame itself still passes.
bool ScriptPlayer::untilMet() {
    const ScriptCommand& c = script_.commands()[until_->command];
    const GameObject* o = engine_.findByPath(c.args[0]);
    const bool shown = o != nullptr && o->activeInHierarchy();
    if (shown == (c.args[1] == "shown")) {
        until_.reset();
        return true;
    }
    if (engine_.time().frameCount() >= until_->deadline) fail(c, c.args[0] + " not " + c.args[1] + " within " + c.args[2] + " s");
    return false;
}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& what) {
    failure_ = ScriptError{c.line, c.name + ": " + what};
    engine_.log().error("script line " + std::to_string(c.line) + ": " + failure_->message);
    // Skipping to the end and dropping the pending wait lets finished() become true after a
    // failure.
    next_ = script_.commands().size();
    until_.reset();
}

GameObject& ScriptPlayer::resolveObject(const std::string& path, bool mustBeActive) {
    GameObject* o = engine_.findByPath(path);
    if (o == nullptr) throw SceneSetupError("no object at " + path);
    // Asked for by click and press. A release does without it, so an object that was hidden while
    // pressed can still be released.
    if (mustBeActive && !o->activeInHierarchy()) throw SceneSetupError(path + " is not active");
    return *o;
}

// Finds the target of a "call": "@Type" searches the scene for a component of that type,
// "PATH:Type" takes it from the object at the path. Throws SceneSetupError when there is none.
Component& ScriptPlayer::resolveComponent(const std::string& target) {
    if (target.front() == '@') {
        const ComponentType* t = ComponentRegistry::global().find(target.substr(1));
        if (t == nullptr) throw SceneSetupError("unknown component type " + target.substr(1));
        Component* c = engine_.findObjectOfType(*t);
        if (c == nullptr) throw SceneSetupError("no active " + target.substr(1));
        return *c;
    }
    // Splits at the last colon, so the path may hold colons itself: /UI/Shop:1:Panel is Panel on
    // /UI/Shop:1.
    const auto colon = target.rfind(':');
    GameObject& o = resolveObject(target.substr(0, colon), false);
    const std::string typeName = target.substr(colon + 1);
    const ComponentType* t = ComponentRegistry::global().find(typeName);
    if (t == nullptr) throw SceneSetupError("unknown component type " + typeName);
    Component* c = o.getComponent(*t);
    if (c == nullptr) throw SceneSetupError("no " + typeName + " on " + o.path());
    return *c;
}

void ScriptPlayer::execute(const ScriptCommand& c) {
    const auto& a = c.args;
    const std::int64_t frame = engine_.time().frameCount();
    // Extensions come first, so a front end's own "screenshot" replaces the warning below.
    if (auto ext = extensions_.find(c.name); ext != extensions_.end()) {
        ext->second(c);
    } else if (c.name == "screenshot") {
        engine_.log().warning("screenshot " + a[0] + " not taken: nothing is drawn without a window");
    } else if (c.name == "wait") {
        // Seconds become whole frames, rounded to the nearest: "wait 1.5" at 60 frames per second
        // resumes 90 frames from now, and "wait 0.004" (0.24 frames) does not wait.
        resumeFrame_ = frame + static_cast<std::int64_t>(std::llround(toDouble(Value(a[0])) * fps_));
    } else if (c.name == "frames") {
        resumeFrame_ = frame + toInt(Value(a[0]));
    } else if (c.name == "wait-until") {
        // Only records the wait; step() tests it at once in this same frame. With a timeout of 2
        // at 60 frames per second, a wait begun in frame 100 has its deadline at frame 220.
        until_ = UntilWait{next_ - 1, frame + static_cast<std::int64_t>(std::llround(toDouble(Value(a[2])) * fps_))};
    } else if (c.name == "click") {
        pointerTap(resolveObject(a[0], true));
    } else if (c.name == "press") {
        pointerDown(resolveObject(a[0], true));
    } else if (c.name == "release") {
        pointerUp(resolveObject(a[0], false));
    } else if (c.name == "call") {
        // Resolved outside the guard, so a missing target reaches step() as an exception and fails
        // the script.
        Component& target = resolveComponent(a[0]);
        std::vector<Value> args(a.begin() + 2, a.end());
        // Errors of the operation itself are the game's: logged by the guard, the script goes on.
        const Operation* op = target.type().findOperation(a[1], args.size());
        if (op == nullptr) target.callOperation(a[1], args);  // throws the precise message
        std::vector<Value> converted = args;
        engine_.guard(&target, a[1].c_str(), [&] { op->call(target, converted); });
    } else if (c.name == "set-pref") {
        if (a[1] == "int") engine_.prefs().setInt(a[0], static_cast<int>(toInt(Value(a[2]))));
        else if (a[1] == "float") engine_.prefs().setFloat(a[0], static_cast<float>(toDouble(Value(a[2]))));
        else engine_.prefs().setString(a[0], a[2]);
    } else if (c.name == "load") {
        engine_.loadScene(a[0]);
    } else if (c.name == "axis") {
        engine_.input().setAxis(a[0], static_cast<float>(toDouble(Value(a[1]))));
    } else if (c.name == "key") {
        engine_.input().setKey(a[0], a[1] == "down");
    } else if (c.name == "touch") {
        const glm::vec2 p(static_cast<float>(toDouble(Value(a[0]))), static_cast<float>(toDouble(Value(a[1]))));
        const TouchPhase ph = a[2] == "began" ? TouchPhase::Began : a[2] == "moved" ? TouchPhase::Moved : TouchPhase::Ended;
        engine_.input().setTouch(0, p, ph);
        // The touch moves the mouse as well, with button 0 held from "began" until "ended", so
        // that code reading either kind of input sees the same gesture.
        engine_.input().setMousePosition(p);
        engine_.input().setMouseButton(0, ph != TouchPhase::Ended);
    } else if (c.name == "reachability") {
        Reachability* r = engine_.service<Reachability>();
        if (r == nullptr) throw SceneSetupError("no reachability service");
        r->force(a[0] == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
    } else if (c.name == "pause") {
        engine_.setApplicationPaused(true);
    } else if (c.name == "resume") {
        engine_.setApplicationPaused(false);
    } else if (c.name == "quit") {
        engine_.quit();
    }
}

}  // namespace tw
