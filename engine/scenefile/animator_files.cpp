/*
 * Builds an AnimatorController from a parsed JSON document, checking each value as it is read.
 * Parameters come first, then states, then transitions, because transitions and their conditions
 * look names up in the controller filled so far. State names become indexes into the state list,
 * while a condition keeps its parameter's name. The first problem ends the read through fail,
 * which is given a position in the document.
 */
#include "engine/scenefile/animator_files.hpp"

#include <cmath>

#include "engine/scenefile/field_reader.hpp"
#include "engine/scenefile/json_reader.hpp"

namespace tw {

namespace {

using nlohmann::json;

// One step of a position in an error message: list "transitions" and index 2 give
// "transitions[2]".
std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

class ControllerReader : public JsonReader {
public:
    using JsonReader::JsonReader;

    std::shared_ptr<const AnimatorController> read(const json& doc) {
        checkKeys(doc, "", {"controller", "parameters", "states", "defaultState", "transitions"});
        auto c = std::make_shared<AnimatorController>();
        c->name = text(doc["controller"], "", "controller");
        const json& parameters = list(doc, "parameters", "");
        // The unfinished controller is passed along, so each entry is checked for repeats against
        // those added before it.
        for (std::size_t i = 0; i < parameters.size(); ++i) c->parameters.push_back(parameter(parameters[i], at("parameters", i), *c));
        const json& states = list(doc, "states", "");
        // Without a state, neither the default state nor a transition would have anything to refer
        // to.
        if (states.empty()) fail("", "needs at least one state in \"states\"");
        for (std::size_t i = 0; i < states.size(); ++i) c->states.push_back(state(states[i], at("states", i), *c));
        // Has to follow the loop over the states, since the name is turned into an index there.
        // When the key is absent, the struct's initial value stays.
        if (doc.contains("defaultState")) c->defaultState = stateIndex(doc["defaultState"], "", "defaultState", *c);
        const json& transitions = list(doc, "transitions", "");
        for (std::size_t i = 0; i < transitions.size(); ++i)
            c->transitions.push_back(transition(transitions[i], at("transitions", i), *c));
        return c;
    }

private:
    AnimatorParameter parameter(const json& j, const std::string& where, const AnimatorController& c) const {
        checkKeys(j, where, {"name", "type", "default"});
        AnimatorParameter p;
        p.name = name(j, where);
        // Only earlier parameters are in the controller yet, so a repeat is reported at its second
        // declaration.
        if (c.findParameter(p.name) != nullptr) fail(where, "parameter \"" + p.name + "\" is declared twice");
        if (!j.contains("type")) fail(where, "a parameter needs a \"type\": bool, float, int or trigger");
        const std::string type = text(j["type"], where, "type");
        if (type == "bool") p.type = AnimatorParameterType::Bool;
        else if (type == "float") p.type = AnimatorParameterType::Float;
        else if (type == "int") p.type = AnimatorParameterType::Int;
        else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
        else fail(where, "\"type\": expected bool, float, int or trigger, got " + jsonText(j["type"]));
        // Without a default, the value AnimatorParameter starts with is kept.
        if (!j.contains("default")) return p;
        const json& d = j["default"];
        switch (p.type) {
            // The parameter kinds share one numeric default: true is stored as 1, false as 0.
            case AnimatorParameterType::Bool: p.defaultValue = flag(d, where, "default") ? 1 : 0; break;
            case AnimatorParameterType::Float: p.defaultValue = number(d, where, "default"); break;
            case AnimatorParameterType::Int: p.defaultValue = whole(d, where, "default"); break;
            // The key alone is an error here, whatever value it holds, even null.
            case AnimatorParameterType::Trigger: fail(where, "a trigger has no \"default\"");
        }
        return p;
    }

    AnimatorState state(const json& j, const std::string& where, const AnimatorController& c) const {
        checkKeys(j, where, {"name", "clip", "duration", "loop", "speed"});
        AnimatorState s;
        s.name = name(j, where);
        if (c.findState(s.name)) fail(where, "state \"" + s.name + "\" is declared twice");
        if (j.contains("clip")) s.clip = text(j["clip"], where, "clip");
        if (j.contains("duration")) s.duration = number(j["duration"], where, "duration");
        // Zero is refused along with negative values, and the negated form would refuse NaN too.
        if (!(s.duration > 0)) fail(where, "\"duration\": expected seconds above 0, got " + jsonText(j["duration"]));
        if (j.contains("loop")) s.loop = flag(j["loop"], where, "loop");
        if (j.contains("speed")) s.speed = number(j["speed"], where, "speed");
        // Unlike the duration, a speed of 0 is accepted.
        if (s.speed < 0) fail(where, "\"speed\": expected 0 or more, got " + jsonText(j["speed"]));
        return s;
    }

    AnimatorTransition transition(const json& j, const std::string& where, const AnimatorController& c) const {
        checkKeys(j, where, {"from", "to", "conditions", "exitTime", "crossFade"});
        AnimatorTransition t;
        if (!j.contains("from")) fail(where, "a transition needs \"from\" (a state or \"*\" for any state)");
        // "*" leaves the initial value of from in place, which stands for any state. It is tested
        // before the lookup, so a state that is itself named "*" cannot be picked out here; in
        // "to" the same text is looked up as an ordinary name.
        if (j["from"] != "*") t.from = static_cast<int>(stateIndex(j["from"], where, "from", c));
        if (!j.contains("to")) fail(where, "a transition needs \"to\"");
        t.to = static_cast<int>(stateIndex(j["to"], where, "to", c));
        const json& conditions = list(j, "conditions", where);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            t.conditions.push_back(condition(conditions[i], where + "." + at("conditions", i), c));
        if (j.contains("exitTime")) {
            t.exitTime = number(j["exitTime"], where, "exitTime");
            if (*t.exitTime < 0) fail(where, "\"exitTime\": expected 0 or more, got " + jsonText(j["exitTime"]));
        }
        if (j.contains("crossFade")) t.crossFade = number(j["crossFade"], where, "crossFade");
        if (t.crossFade < 0) fail(where, "\"crossFade\": expected seconds, 0 or more, got " + jsonText(j["crossFade"]));
        // Tests whether an exit time was given, not its value, so an exitTime of 0 is enough
        // without conditions.
        if (t.conditions.empty() && !t.exitTime) fail(where, "a transition needs \"conditions\" or an \"exitTime\"");
        return t;
    }

    // Reads one test of one parameter. The parameter's declared type decides which of the five
    // test keys is allowed and how its value is read.
    AnimatorCondition condition(const json& j, const std::string& where, const AnimatorController& c) const {
        checkKeys(j, where, {"parameter", "is", "above", "below", "equals", "notEquals"});
        AnimatorCondition cond;
        if (!j.contains("parameter")) fail(where, "a condition needs a \"parameter\"");
        cond.parameter = text(j["parameter"], where, "parameter");
        const AnimatorParameter* p = c.findParameter(cond.parameter);
        if (p == nullptr) fail(where, "no parameter \"" + cond.parameter + "\" (declare it in \"parameters\")");
        const char* tests[] = {"is", "above", "below", "equals", "notEquals"};
        const char* given = nullptr;
        // Finds the single test key. With both "above" and "below" present, given is already
        // "above" when "below" is met, and the condition is refused; a range therefore takes two
        // conditions.
        for (const char* key : tests) {
            if (!j.contains(key)) continue;
            if (given != nullptr) fail(where, std::string("a condition tests one thing: \"") + given + "\" or \"" + key + "\"");
            given = key;
        }
        const std::string kind = std::string(toString(p->type)) + " \"" + p->name + "\"";
        // Empty when no test was given, so the comparisons below fail in the normal way and given
        // is not null wherever it is used as a key.
        const std::string what = given == nullptr ? "" : given;
        switch (p->type) {
            case AnimatorParameterType::Trigger:
                // A trigger's condition consists of the parameter name alone.
                if (given != nullptr) fail(where, "the " + kind + " is tested by being set: remove \"" + what + "\"");
                cond.test = ConditionTest::TriggerSet;
                break;
            case AnimatorParameterType::Bool:
                if (what != "is") fail(where, "the " + kind + " is tested with \"is\": true or false");
                // The flag picks the test itself, so no threshold is set: "is": false becomes
                // IsFalse.
                cond.test = flag(j["is"], where, "is") ? ConditionTest::IsTrue : ConditionTest::IsFalse;
                break;
            case AnimatorParameterType::Float:
                if (what != "above" && what != "below") fail(where, "the " + kind + " is tested with \"above\" or \"below\"");
                cond.test = what == "above" ? ConditionTest::Above : ConditionTest::Below;
                cond.threshold = number(j[what], where, given);
                break;
            case AnimatorParameterType::Int:
                if (what == "above") cond.test = ConditionTest::Above;
                else if (what == "below") cond.test = ConditionTest::Below;
                else if (what == "equals") cond.test = ConditionTest::Equals;
                else if (what == "notEquals") cond.test = ConditionTest::NotEquals;
                else fail(where, "the " + kind + " is tested with \"above\", \"below\", \"equals\" or \"notEquals\"");
                // Integer thresholds are held as floating-point numbers but must be whole, so
                // "equals": 2.5, which no int could match, is refused.
                cond.threshold = whole(j[what], where, given);
                break;
        }
        return cond;
    }

    // Shared by parameters and states; a missing name and an empty one are refused alike.
    std::string name(const json& j, const std::string& where) const {
        if (!j.contains("name")) fail(where, "needs a \"name\"");
        std::string n = text(j["name"], where, "name");
        if (n.empty()) fail(where, "\"name\" is empty");
        return n;
    }

    // Gives the position of the named state in the controller. Since all states are read before
    // any transition, a transition may lead to a state listed further down than its source.
    std::size_t stateIndex(const json& j, const std::string& where, const char* key, const AnimatorController& c) const {
        const std::string n = text(j, where, key);
        if (auto i = c.findState(n)) return *i;
        fail(where, std::string("\"") + key + "\": no state \"" + n + "\"");
    }

    double whole(const json& j, const std::string& where, const char* key) const {
        const double v = number(j, where, key);
        // 3.0 passes as 3 and 2.5 fails. The limit is the same on both sides of zero, so
        // -2147483647 is accepted and -2147483648 is not.
        if (v != std::floor(v) || std::abs(v) > 2147483647.0) fail(where, std::string("\"") + key + "\": expected a whole number, got " + jsonText(j));
        return v;
    }
};

}  // namespace

std::shared_ptr<const AnimatorController> readAnimatorController(const json& doc, const std::string& file) {
    return ControllerReader(file).read(doc);
}

}  // namespace tw
