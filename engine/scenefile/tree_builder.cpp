/*
 * Builds a scene's or template's objects from its parsed JSON in two passes. The first creates
 * objects and components depth first and notes each component's fields; the second, setFields,
 * reads and assigns those fields. The split is needed because a field may refer to an object or
 * component that comes later in the file. Fields that name templates built on waking also have
 * their template chain checked before they are assigned.
 */
#include "engine/scenefile/tree_builder.hpp"

#include <initializer_list>
#include <vector>

#include "engine/loop/engine.hpp"
#include "engine/scenefile/field_reader.hpp"
#include "engine/scenefile/json_reader.hpp"
#include "engine/scenefile/object_tree.hpp"
#include "engine/scenefile/scene_file_error.hpp"
#include "engine/scenefile/scene_files.hpp"
#include "engine/scenefile/template_chains.hpp"

namespace tw {

namespace {

using nlohmann::json;

/// The fields a component's file entry sets, kept until every object exists.
struct PendingFields {
    Component* component;
    GameObject* owner;
    // Points into the parsed document, which must therefore stay alive until setFields is done.
    const json* fields;
    std::string path;
};

// Serves one build of one file: the pending fields pile up and are not cleared. The base class
// keeps a reference to the file name, so that string must outlive the builder.
class TreeBuilder : public JsonReader {
public:
    /// `files` are the engine's registered files; `self` is the template the file builds (empty
    /// for a scene), the first of the chain of templates its components build when they wake.
    TreeBuilder(const std::string& file, const SceneFiles* files, std::string self) : JsonReader(file), files_(files), self_(std::move(self)) {}

    /// Creates the object `o` describes (a scene root when `parent` is null, at `depth` 1) and
    /// its subtree.
    GameObject& create(const json& o, Scene& scene, GameObject* parent, const std::string& parentPath, std::size_t depth) {
        // Checked before the object is created, which also bounds the recursion between create and
        // fill. A root has depth 1, its children 2.
        if (depth > kMaxObjectDepth) fail(parentPath, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // nameOf must run first: it proves that `o` is an object with a valid name, which the next
        // line reads unchecked.
        const std::string path = parentPath + "/" + nameOf(o, parentPath);
        GameObject& object = scene.createObject(o["name"].get<std::string>(), parent);
        fill(o, object, path, depth, {"name"});
        return object;
    }

    /// Gives `object` (already created and named, at `depth`) what `o` describes; `extraKeys`
    /// are the keys besides the object keys that `o` may hold.
    void fill(const json& o, GameObject& object, const std::string& path, std::size_t depth, std::initializer_list<const char*> extraKeys) {
        // Comes first because the contains and [] calls below need an object. A template's root
        // allows "template" as its extra key, other objects "name".
        checkKeys(o, path, {"tag", "active", "transform", "components", "children"}, extraKeys);
        if (o.contains("tag")) object.setTag(text(o["tag"], path, "tag"));
        if (o.contains("active")) object.setActive(flag(o["active"], path, "active"));
        if (o.contains("transform")) setTransform(o["transform"], object, path);
        for (const json& c : list(o, "components", path)) addComponent(c, object, path);
        for (const json& child : list(o, "children", path)) create(child, object.scene(), &object, path, depth + 1);
    }

    /// Sets every recorded field, now that the whole tree exists.
    void setFields(const ObjectTree& tree, const TemplateRegistry& templates) {
        // Runs in the order the components were created. An error stops it at once, with earlier
        // fields already assigned.
        for (const PendingFields& p : pending_) {
            const FieldContext context{tree, *p.owner, templates};
            const ComponentType& type = p.component->type();
            for (const auto& [name, value] : p.fields->items()) {
                const std::string where = p.path + ": " + type.name() + "." + name;
                const Field* field = type.findField(name);
                if (field == nullptr) throw SceneFileError(file_, where, "no such field");
                try {
                    const FieldValue read = readField(value, field->type, context);
                    // Checked before assigning, so a template chain that is refused never reaches
                    // the component.
                    if (field->instantiatedOnWake) checkBuiltTemplates(read, where);
                    field->assign(*p.component, read);
                } catch (const FieldValueError& e) {
                    // at() adds the position inside the value, so a bad third element is reported
                    // as "Type.field[2]".
                    throw SceneFileError(file_, where + e.at(), e.what());
                } catch (const ValueError& e) {
                    throw SceneFileError(file_, where, e.what());
                }
            }
        }
    }

    /// Refuses the templates a field at `where` names, which its component builds when it
    /// wakes, when they lead back to a template being built or too deep.
    void checkBuiltTemplates(const FieldValue& value, const std::string& where) const {
        // Without the service no template came from a file, so there are no template files to
        // follow.
        if (files_ == nullptr) return;
        if (const auto* list = std::get_if<FieldValue::List>(&value.data)) {
            // Each element starts a chain of its own and is reported with its index, such as "[1]"
            // for the second.
            for (std::size_t i = 0; i < list->size(); ++i) checkBuiltTemplates((*list)[i], where + "[" + std::to_string(i) + "]");
            return;
        }
        const auto* ref = std::get_if<TemplateRef>(&value.data);
        if (ref == nullptr || ref->empty()) return;
        std::vector<std::string> chain;
        // If template A names A in such a field, the chain is A, A and the repeat shows at once. A
        // scene has no name to put first, so its chain starts with the template the field names.
        if (!self_.empty()) chain.push_back(self_);
        chain.push_back(ref->name());
        checkTemplateChain(*files_, std::move(chain), file_, where);
    }

private:
    std::string nameOf(const json& o, const std::string& parentPath) const {
        // A root has no parent path, and an empty place would read as a problem of the whole file,
        // so "/" stands in.
        const std::string where = parentPath.empty() ? "/" : parentPath;
        if (!o.is_object() || !o.contains("name")) fail(where, "an object needs a \"name\"");
        const std::string name = text(o["name"], where, "name");
        if (!isObjectName(name)) fail(where, "object name " + jsonText(o["name"]) + ": " + kObjectNameRule);
        return name;
    }

    // `key` must be present in `t`; setTransform tests that before each call.
    glm::vec3 vec3(const json& t, const char* key, const std::string& where) const {
        const json& j = t[key];
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            fail(where, std::string("transform.") + key + ": expected [x, y, z], got " + jsonText(j));
        try {
            // readFloat refuses numbers beyond float range before the cast, whose result would
            // otherwise be undefined.
            return {static_cast<float>(readFloat(j[0])), static_cast<float>(readFloat(j[1])), static_cast<float>(readFloat(j[2]))};
        } catch (const ValueError& e) {
            fail(where, std::string("transform.") + key + ": " + e.what());
        }
    }

    // A key that is left out keeps the value the transform already has.
    void setTransform(const json& t, GameObject& object, const std::string& path) const {
        checkKeys(t, path + ": transform", {"position", "rotation", "scale"});
        if (t.contains("position")) object.transform().setLocalPosition(vec3(t, "position", path));
        if (t.contains("rotation")) object.transform().setLocalEulerAngles(vec3(t, "rotation", path));
        if (t.contains("scale")) object.transform().setLocalScale(vec3(t, "scale", path));
    }

    void addComponent(const json& c, GameObject& object, const std::string& path) {
        checkKeys(c, path, {"type", "enabled", "fields"});
        if (!c.contains("type")) fail(path, "a component needs a \"type\"");
        const std::string typeName = text(c["type"], path, "type");
        const ComponentType* type = ComponentRegistry::global().find(typeName);
        if (type == nullptr) fail(path, "unknown component \"" + typeName + "\"");
        std::unique_ptr<Component> made = type->create();
        // create gives null for a type that cannot be instantiated; attaching has to wait until
        // that is ruled out.
        if (!made) fail(path, "component \"" + typeName + "\" cannot be created (it is abstract)");
        Component& component = object.attach(std::move(made));
        if (c.contains("enabled")) component.setEnabled(flag(c["enabled"], path + ": " + typeName, "enabled"));
        if (!c.contains("fields")) return;
        const json& fields = c["fields"];
        if (!fields.is_object()) fail(path + ": " + typeName, "\"fields\": expected an object {...}, got " + jsonText(fields));
        // Checks only the field names, so a misspelt one is refused before further objects are
        // built. The values wait for setFields.
        for (const auto& [name, value] : fields.items())
            if (type->findField(name) == nullptr) fail(path + ": " + typeName + "." + name, "no such field");
        // Stores the address of the JSON inside the document, not a copy. `c` and `fields` must
        // stay references for that address to remain valid.
        pending_.push_back(PendingFields{&component, &object, &fields, path});
    }

    // Null when the engine has no SceneFiles service.
    const SceneFiles* files_;
    std::string self_;
    std::vector<PendingFields> pending_;
};

}  // namespace

void buildSceneFile(const json& doc, Scene& scene, const std::string& file) {
    TreeBuilder builder(file, scene.engine().service<SceneFiles>(), "");
    builder.checkKeys(doc, "", {"scene", "objects"});
    std::vector<GameObject*> roots;
    // All roots are built before any field is set, so a field under the first root can refer to an
    // object under the last.
    for (const json& o : builder.list(doc, "objects", "")) roots.push_back(&builder.create(o, scene, nullptr, "", 1));
    builder.setFields(ObjectTree(std::move(roots)), scene.engine().templates());
}

// The caller has already created and named `root`, so this fills it in place, at depth 1, instead
// of calling create.
void buildTemplateFile(const json& doc, GameObject& root, const std::string& file) {
    TreeBuilder builder(file, root.engine().service<SceneFiles>(), root.name());
    // fill would refuse "name" too, but merely as an unknown key; testing here first gives the
    // clearer message.
    if (doc.is_object() && doc.contains("name"))
        builder.fail("", "a template's root takes the template's name; remove \"name\"");
    builder.fill(doc, root, "/" + root.name(), 1, {"template"});
    // The root is the tree's single top, so references cannot reach objects outside the template,
    // even when the root has a parent.
    builder.setFields(ObjectTree({&root}), root.engine().templates());
}

}  // namespace tw
