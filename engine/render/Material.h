#pragma once
// What a renderer draws a mesh with: a shader name, a main colour and a main texture by address.
// Materials are also content: the catalog kind "material" reads a JSON file (see FromJson).
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"

namespace vessa {

class Material : public Asset {
public:
    std::string shader = "Standard";
    Color color{1, 1, 1, 1};
    std::string mainTexture;  // asset address; empty for none
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    int renderQueue = 2000;

    // Named extra colours and floats ("_EmissionColor", "_Glossiness", ...).
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    bool HasProperty(const std::string& name) const;
    // A copy with the same settings and properties (no address).
    std::shared_ptr<Material> Clone() const;

    // Reads a material file's JSON: "shader", "color" ([r,g,b,a] or "#rrggbb"), "mainTexture"
    // (address), "mainTextureScale", "mainTextureOffset", "renderQueue", and the named properties
    // "colors" {"_EmissionColor": ...} and "floats" {"_Glossiness": 0.5}. Absent members keep
    // their defaults; throws AssetError naming `source`.
    static std::shared_ptr<Material> FromJson(const json::Value& v, const std::string& source);
    static std::shared_ptr<Material> FromFile(const std::string& path);

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace vessa

