#pragma once
// Scene-wide render settings (sky, ambient light, fog, halos and flares) and the environment
// lighting update. Recorded as data; the renderer reads them each frame, tests read them too.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/reflect/Reflect.h"

namespace vessa {

class Material;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Second-order spherical harmonics for ambient light: 9 coefficients per colour channel.
struct SphericalHarmonicsL2 {
    std::array<float, 27> coefficients{};  // [channel * 9 + i]
    float Get(int channel, int i) const { return coefficients[channel * 9 + i]; }
    void Set(int channel, int i, float v) { coefficients[channel * 9 + i] = v; }
    bool operator==(const SphericalHarmonicsL2&) const = default;
};

#define VESSA_RENDER_SETTING(Type, name, Name) \
    static Type name();                        \
    static void Set##Name(Type value);

class RenderSettings {
public:
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    VESSA_RENDER_SETTING(Color, subtractiveShadowColor, SubtractiveShadowColor)
    VESSA_RENDER_SETTING(float, ambientIntensity, AmbientIntensity)
    VESSA_RENDER_SETTING(float, reflectionIntensity, ReflectionIntensity)
    VESSA_RENDER_SETTING(AmbientMode, ambientMode, AmbientMode)
    VESSA_RENDER_SETTING(Color, ambientSkyColor, AmbientSkyColor)
    // The same colour as ambientSkyColor (one setting under two names).
    VESSA_RENDER_SETTING(Color, ambientLight, AmbientLight)
    VESSA_RENDER_SETTING(Color, ambientEquatorColor, AmbientEquatorColor)
    VESSA_RENDER_SETTING(Color, ambientGroundColor, AmbientGroundColor)
    VESSA_RENDER_SETTING(SphericalHarmonicsL2, ambientProbe, AmbientProbe)
    VESSA_RENDER_SETTING(bool, fog, Fog)
    VESSA_RENDER_SETTING(Color, fogColor, FogColor)
    VESSA_RENDER_SETTING(FogMode, fogMode, FogMode)
    VESSA_RENDER_SETTING(float, fogDensity, FogDensity)
    VESSA_RENDER_SETTING(float, fogStartDistance, FogStartDistance)
    VESSA_RENDER_SETTING(float, fogEndDistance, FogEndDistance)
    VESSA_RENDER_SETTING(float, haloStrength, HaloStrength)
    VESSA_RENDER_SETTING(float, flareStrength, FlareStrength)
    VESSA_RENDER_SETTING(float, flareFadeSpeed, FlareFadeSpeed)

    // Back to the defaults of a new scene (the engine's reset does this).
    static void Reset();
};

#undef VESSA_RENDER_SETTING

// Environment lighting derived from the render settings.
class DynamicGI {
public:
    // Recomputes the ambient lighting from the current settings (headless: counted only).
    static void UpdateEnvironment();
    static int updateEnvironmentCount();
    static void Reset();
};

}  // namespace vessa

VESSA_ENUM(vessa::AmbientMode, "vessa.AmbientMode", (Skybox, Trilight, Flat, Custom))
VESSA_ENUM(vessa::FogMode, "vessa.FogMode", (Linear, Exponential, ExponentialSquared))
