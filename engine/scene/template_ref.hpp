#pragma once
// A designer-set reference to an object template by name (a level's content, an environment).
// It holds the name only and finds the template when used, so it stays valid when the template
// is registered after the reference is set.
#include <string>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/scene/scene_registry.hpp"

namespace tw {

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}

    /// The template's name; empty when unset.
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !name_.empty(); }

    /// The referenced template in `registry`. Throws SceneSetupError when the reference is unset
    /// ("missing template reference jungle") or names no registered template.
    const Template& resolve(const TemplateRegistry& registry) const {
        if (name_.empty()) throw SceneSetupError("missing template reference " + (label_.empty() ? std::string("(unnamed)") : label_));
        const Template* t = registry.find(name_);
        if (t == nullptr) throw SceneSetupError("template \"" + name_ + "\" (not registered)");
        return *t;
    }

    /// The designer-facing name used in error messages (the field name).
    void setLabel(std::string label) { label_ = std::move(label); }
    const std::string& label() const { return label_; }

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.name_ == b.name_; }

private:
    std::string name_;
    std::string label_;
};

}  // namespace tw
