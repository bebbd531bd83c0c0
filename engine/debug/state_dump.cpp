/*
 * Walks the engine once and collects its scenes, clock, objects, texts, preferences and log into
 * one JSON object, then runs the callbacks that services registered. `write` builds this afresh
 * for each call and stores it as indented text. `stateDump` finds or creates the one instance on
 * which sections are registered, so callers should go through it to share the same section list.
 */
#include "engine/debug/state_dump.hpp"

#include <fstream>

#include "engine/debug/dumped_text.hpp"
#include "engine/loop/engine.hpp"

namespace tw {

nlohmann::json StateDump::build(Engine& engine) const {
    using nlohmann::json;
    json out;
    json scenes = json::array();
    for (Scene* s : engine.loadedScenes()) scenes.push_back(s->name());
    out["scenes"] = scenes;
    // With no active scene the key stays present and holds an empty string.
    out["activeScene"] = engine.activeScene() ? engine.activeScene()->name() : "";
    out["timeScale"] = engine.time().timeScale();
    out["gameClock"] = engine.time().time();
    out["realTime"] = engine.time().realTime();
    out["frameCount"] = engine.time().frameCount();

    json objects = json::array();
    json texts = json::array();
    engine.forEachObject([&](GameObject& o) {
        json comps = json::array();
        for (const auto& c : o.components()) {
            // A destroyed component can still be in the object's list, so it is left out of both
            // the components and the texts.
            if (c->destroyed()) continue;
            json jc{{"type", c->type().name()}, {"enabled", c->enabled()}};
            comps.push_back(std::move(jc));
            // The cast goes sideways from the component's dynamic type, so a component opts in
            // just by also deriving from DumpedText. Here "active" means active in the hierarchy;
            // in the object entries it is the object's own flag.
            if (const auto* t = dynamic_cast<const DumpedText*>(c.get()))
                texts.push_back(json{{"path", o.path()}, {"text", t->dumpedText()}, {"active", o.activeInHierarchy()}});
        }
        objects.push_back(json{{"path", o.path()},
                               {"tag", o.tag()},
                               {"active", o.activeSelf()},
                               {"activeInHierarchy", o.activeInHierarchy()},
                               {"components", std::move(comps)}});
    });
    out["objects"] = std::move(objects);
    out["texts"] = std::move(texts);

    json prefs = json::object();
    // The snapshot is a copy that lives until the loop ends. The type is written beside each value
    // so that an int 1 and a float 1 stay distinguishable.
    for (const auto& [key, value] : engine.prefs().snapshot()) {
        if (auto* i = std::get_if<int>(&value)) prefs[key] = json{{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&value)) prefs[key] = json{{"type", "float"}, {"value", *f}};
        else prefs[key] = json{{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    out["prefs"] = std::move(prefs);

    json log = json::array();
    for (const LogEntry& e : engine.log().entries()) log.push_back(json{{"level", toString(e.level)}, {"message", e.message}});
    out["log"] = std::move(log);

    // Sections later services fill; present (empty) from the start so the format is stable.
    for (const char* name : {"sounds", "analytics", "ads"}) out[name] = json::array();
    // Runs last, so a registered section replaces the empty placeholder, or a core section, of the
    // same name.
    for (const auto& [name, section] : sections_) out[name] = section();
    return out;
}

bool StateDump::write(Engine& engine, const std::string& path) const {
    std::ofstream f(path, std::ios::trunc);
    if (!f) {
        engine.log().error("cannot write the state dump to " + path);
        return false;
    }
    // Texts come from players, scripts, files and decoders: bytes that are not UTF-8 become
    // U+FFFD rather than stopping the dump.
    f << build(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return static_cast<bool>(f);
}

StateDump& stateDump(Engine& engine) {
    // The returned reference outlives the local shared pointer below, so it relies on the engine
    // holding its own share.
    if (StateDump* d = engine.service<StateDump>()) return *d;
    auto d = std::make_shared<StateDump>();
    engine.provide<StateDump>(d);
    return *d;
}

}  // namespace tw
