#include "engine/render/Material.h"

namespace vessa {

void Material::SetColor(const std::string& name, const Color& c) {
    if (name == "_Color") color = c;
    else colors_[name] = c;
}
Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    auto it = colors_.find(name);
    return it != colors_.end() ? it->second : Color::black();
}
void Material::SetFloat(const std::string& name, float v) { floats_[name] = v; }
float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.f;
}
bool Material::HasProperty(const std::string& name) const {
    return name == "_Color" || colors_.count(name) || floats_.count(name);
}

}  // namespace vessa
