/*
 * Builds materials from JSON and stores their named colour and float properties. FromFile reads a
 * file and passes it to FromJson, which starts from a default material and overwrites what the
 * JSON supplies; the loader registered for the kind "material" takes this path too. Bad member
 * values surface as an AssetError naming the source and the member.
 */
#include "engine/render/Material.h"

#include <fstream>
#include <sstream>

namespace vessa {

namespace {
[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw AssetError("material \"" + source + "\": " + what);
}

const json::Value* Member(const json::Value& obj, std::string_view name) {
    // Linear search by NameEquals, so the first matching key wins.
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (json::NameEquals(it.key(), name)) return &it.value();
    return nullptr;
}

// Reads member `name` into `out` when present; bad values name the member.
template <class T> void Field(const json::Value& obj, std::string_view name, T& out, const std::string& source) {
    const json::Value* v = Member(obj, name);
    // A missing or null member leaves out as it was, so the material's default stands.
    if (!v || v->is_null()) return;
    try {
        json::Read(*v, out);
    } catch (const std::exception& e) {
        Fail(source, "field " + std::string(name) + ": " + e.what());
    }
}
}  // namespace

std::shared_ptr<Material> Material::FromJson(const json::Value& v, const std::string& source) {
    if (!v.is_object()) Fail(source, "expected an object");
    auto m = std::make_shared<Material>();
    Field(v, "shader", m->shader, source);
    Field(v, "color", m->color, source);
    Field(v, "mainTexture", m->mainTexture, source);
    Field(v, "mainTextureScale", m->mainTextureScale, source);
    Field(v, "mainTextureOffset", m->mainTextureOffset, source);
    Field(v, "renderQueue", m->renderQueue, source);
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    Field(v, "colors", colors, source);
    Field(v, "floats", floats, source);
    // Applied after the plain members, so a "_Color" entry in colors overrides color.
    for (auto& [k, c] : colors) m->SetColor(k, c);
    for (auto& [k, f] : floats) m->SetFloat(k, f);
    // Checked last, when the default and any value from the JSON have been settled.
    if (m->shader.empty()) Fail(source, "the shader name is empty");
    return m;
}

std::shared_ptr<Material> Material::FromFile(const std::string& path) { return FromJson(ReadJsonFile(path, "material"), path); }

std::shared_ptr<Material> Material::Clone() const {
    // Members are copied one by one into a new object, so a member added to the class must be
    // added here too or clones lose it.
    auto copy = std::make_shared<Material>();
    copy->SetName(name());
    copy->shader = shader;
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureScale = mainTextureScale;
    copy->mainTextureOffset = mainTextureOffset;
    copy->renderQueue = renderQueue;
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    return copy;
}

namespace {
[[maybe_unused]] const bool kMaterialKindRegistered = [] {
    Assets::RegisterKind("material", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        return Material::FromFile(file);
    });
    return true;
}();
}  // namespace

void Material::SetColor(const std::string& name, const Color& c) {
    // "_Color" is an alias of the color member and does not enter colors_, so the two cannot
    // disagree.
    if (name == "_Color") color = c;
    else colors_[name] = c;
}
Color Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    auto it = colors_.find(name);
    // An unset colour reads as black and an unset float as 0; HasProperty tells unset from set.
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

