#pragma once
// What a renderer draws a mesh with: a shader name, a main colour and a main texture by address.
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vessa {

class Material : public Object {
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

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace vessa
