/*
 * Stores the scene-wide render settings in a single State that the static getters and setters
 * reach through S(). Values are kept as given, without range checks. DynamicGI keeps its update
 * count in the same State, which is why RenderSettings::Reset has to carry that count across.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace vessa {

namespace {
// The initializers are the defaults that Reset restores, so a field added here is reset without
// further code.
struct State {
    std::shared_ptr<Material> skybox;
    Color subtractiveShadowColor{0.42f, 0.48f, 0.63f, 1};
    float ambientIntensity = 1.f;
    float reflectionIntensity = 1.f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1};
    SphericalHarmonicsL2 ambientProbe;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
    float haloStrength = 0.5f;
    float flareStrength = 1.f;
    float flareFadeSpeed = 3.f;
    int giUpdates = 0;
};
// The state is built on the first call, so code running during static initialization can already
// use it.
State& S() {
    static State s;
    return s;
}
}  // namespace

// Defines one getter and setter pair: fogDensity gives fogDensity() and SetFogDensity(float). The
// getter returns a copy, so a change must go back through the setter. The field is a separate
// argument so that ambientLight can use ambientSkyColor.
#define VESSA_RENDER_SETTING_IMPL(Type, name, Name, member) \
    Type RenderSettings::name() { return S().member; }     \
    void RenderSettings::Set##Name(Type value) { S().member = value; }

std::shared_ptr<Material> RenderSettings::skybox() { return S().skybox; }
// The state shares ownership of the material until another is set or Reset drops it.
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) { S().skybox = std::move(m); }
VESSA_RENDER_SETTING_IMPL(Color, subtractiveShadowColor, SubtractiveShadowColor, subtractiveShadowColor)
VESSA_RENDER_SETTING_IMPL(float, ambientIntensity, AmbientIntensity, ambientIntensity)
VESSA_RENDER_SETTING_IMPL(float, reflectionIntensity, ReflectionIntensity, reflectionIntensity)
VESSA_RENDER_SETTING_IMPL(AmbientMode, ambientMode, AmbientMode, ambientMode)
VESSA_RENDER_SETTING_IMPL(Color, ambientSkyColor, AmbientSkyColor, ambientSkyColor)
VESSA_RENDER_SETTING_IMPL(Color, ambientLight, AmbientLight, ambientSkyColor)
VESSA_RENDER_SETTING_IMPL(Color, ambientEquatorColor, AmbientEquatorColor, ambientEquatorColor)
VESSA_RENDER_SETTING_IMPL(Color, ambientGroundColor, AmbientGroundColor, ambientGroundColor)
VESSA_RENDER_SETTING_IMPL(SphericalHarmonicsL2, ambientProbe, AmbientProbe, ambientProbe)
VESSA_RENDER_SETTING_IMPL(bool, fog, Fog, fog)
VESSA_RENDER_SETTING_IMPL(Color, fogColor, FogColor, fogColor)
VESSA_RENDER_SETTING_IMPL(FogMode, fogMode, FogMode, fogMode)
VESSA_RENDER_SETTING_IMPL(float, fogDensity, FogDensity, fogDensity)
VESSA_RENDER_SETTING_IMPL(float, fogStartDistance, FogStartDistance, fogStartDistance)
VESSA_RENDER_SETTING_IMPL(float, fogEndDistance, FogEndDistance, fogEndDistance)
VESSA_RENDER_SETTING_IMPL(float, haloStrength, HaloStrength, haloStrength)
VESSA_RENDER_SETTING_IMPL(float, flareStrength, FlareStrength, flareStrength)
VESSA_RENDER_SETTING_IMPL(float, flareFadeSpeed, FlareFadeSpeed, flareFadeSpeed)

void RenderSettings::Reset() {
    // The count is not a setting: after 3 updates it is still 3 once the settings are reset.
    // DynamicGI::Reset clears it and touches nothing else.
    int gi = S().giUpdates;
    S() = State{};
    S().giUpdates = gi;
}

void DynamicGI::UpdateEnvironment() { S().giUpdates++; }
int DynamicGI::updateEnvironmentCount() { return S().giUpdates; }
void DynamicGI::Reset() { S().giUpdates = 0; }

}  // namespace vessa
