/*
 * Declares the asset that stores a map's look as plain values. The Write methods apply these to
 * the scene and the Read methods fill them from it. The initial values below hold until an asset
 * or a Read call replaces them.
 */
#pragma once
// One track map: the template carrying its splines and road generators, and the scene render and
// light settings that are applied when the map is placed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Harrowdale {

class MapData : public vessa::DataAsset {
public:
    std::string mapName;
    float startPercent = 0;
    vessa::Vector3 cameraLocalPosition{0, 0, 0};
    vessa::Vector3 cameraLocalEulerAngles{0, 0, 0};
    vessa::AssetRef<vessa::Template> mapPrefab;
    std::string skybox;  // texture address of the sky material; empty for none
    vessa::Color subtractiveShadowColor{0.42f, 0.48f, 0.63f, 1};
    float ambientIntensity = 1;
    float reflectionIntensity = 1;
    vessa::Color ambientSkyColor{0.21f, 0.23f, 0.26f, 1};
    vessa::Color ambientLight{0.21f, 0.23f, 0.26f, 1};
    vessa::AmbientMode ambientMode = vessa::AmbientMode::Skybox;
    // Nine coefficients for each of three colour channels: indices 0 to 8 belong to the first
    // channel, 9 to 17 to the second.
    std::vector<float> ambientProbe;  // 27 spherical-harmonics coefficients, channel-major
    vessa::Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1};
    vessa::Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1};
    bool fog = false;
    vessa::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    // Exponential modes work from fogDensity, while linear fog works from the start and end
    // distances.
    vessa::FogMode fogMode = vessa::FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float haloStrength = 0.5f;
    float flareFadeSpeed = 3;
    float flareStrength = 1;
    vessa::Vector3 lightPos{0, 0, 0};
    vessa::Quaternion lightQuaternion{1, 0, 0, 0};
    vessa::LightType lightType = vessa::LightType::Directional;
    vessa::Color lightColor{1, 1, 1, 1};
    vessa::LightmapBakeType lightmapBakeType = vessa::LightmapBakeType::Realtime;
    float lightIntensity = 1;
    float lightIndirectMultiplier = 1;
    // While this is None, both light methods pass over lightStrength, lightResolution, lightBias,
    // lightNormalBias and lightNearPlane.
    vessa::LightShadows lightShadows = vessa::LightShadows::None;
    float lightStrength = 1;
    vessa::LightShadowResolution lightResolution = vessa::LightShadowResolution::FromQualitySettings;
    float lightBias = 0.05f;
    float lightNormalBias = 0.4f;
    float lightNearPlane = 0.2f;
    float lightCookieSize = 10;
    bool lightDrawHalo = false;
    vessa::LightRenderMode lightRenderMode = vessa::LightRenderMode::Auto;
    // -1 has all 32 bits set, so no layer is masked out.
    int32_t lightCullingMask = -1;

    // Leaves the asset unchanged but alters render settings shared by the whole scene.
    void WriteRenderSettings() const;
    void WriteLightSettings(vessa::Light* light) const;
    void ReadRenderSettings();
    void ReadLightSettings(const vessa::Light* light);
};

}  // namespace Harrowdale
