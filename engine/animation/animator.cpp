#include "engine/animation/animator.hpp"

namespace tw {

namespace {
template <class M>
auto valueOr(const M& map, std::string_view name, typename M::mapped_type fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    pending_.insert(name);
    record_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    if (auto it = pending_.find(name); it != pending_.end()) pending_.erase(it);
}

bool Animator::GetBool(std::string_view name) const { return valueOr(bools_, name, false); }
float Animator::GetFloat(std::string_view name) const { return valueOr(floats_, name, 0.0f); }
int Animator::GetInteger(std::string_view name) const { return valueOr(integers_, name, 0); }

}  // namespace tw
