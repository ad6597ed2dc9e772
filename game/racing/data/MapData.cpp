/*
 * Copies a map's look between the asset's fields and the running scene, in both directions. The
 * Write methods push the stored values into the global RenderSettings and a given light, then
 * refresh the environment lighting. The Read methods capture the current scene state into the
 * fields, overwriting what was there. Render settings and light are handled separately, so a
 * caller that wants both calls both methods.
 */
#include "game/racing/data/MapData.h"

#include <memory>

#include "engine/core/Figment.h"
#include "engine/render/Material.h"

namespace Harrowdale {

void MapData::WriteRenderSettings() const {
    using vessa::RenderSettings;
    // An empty address clears the sky, so the one of the map placed before does not stay behind.
    if (skybox.empty()) {
        RenderSettings::SetSkybox(nullptr);
    } else {
        // A new material is built on each call, so the sky set here shares no state with one set
        // earlier.
        auto sky = std::make_shared<vessa::Material>();
        sky->shader = "Skybox";
        sky->mainTexture = skybox;
        RenderSettings::SetSkybox(sky);
    }
    RenderSettings::SetSubtractiveShadowColor(subtractiveShadowColor);
    RenderSettings::SetAmbientIntensity(ambientIntensity);
    RenderSettings::SetAmbientSkyColor(ambientSkyColor);
    RenderSettings::SetAmbientLight(ambientLight);
    RenderSettings::SetAmbientMode(ambientMode);
    vessa::SphericalHarmonicsL2 probe;
    // The copy stops at the shorter of the two lists. With an empty ambientProbe nothing is copied
    // and the probe keeps what a fresh one holds; with 30 stored values the last 3 are ignored.
    for (size_t i = 0; i < probe.coefficients.size() && i < ambientProbe.size(); ++i) probe.coefficients[i] = ambientProbe[i];
    RenderSettings::SetAmbientProbe(probe);
    RenderSettings::SetAmbientEquatorColor(ambientEquatorColor);
    RenderSettings::SetAmbientGroundColor(ambientGroundColor);
    RenderSettings::SetFog(fog);
    RenderSettings::SetFogMode(fogMode);
    RenderSettings::SetFogColor(fogColor);
    RenderSettings::SetFogDensity(fogDensity);
    RenderSettings::SetFogEndDistance(fogEndDistance);
    RenderSettings::SetFogStartDistance(fogStartDistance);
    RenderSettings::SetHaloStrength(haloStrength);
    RenderSettings::SetFlareFadeSpeed(flareFadeSpeed);
    RenderSettings::SetFlareStrength(flareStrength);
    // Comes after the setters so that the refresh works from the new sky and ambient values.
    vessa::DynamicGI::UpdateEnvironment();
}

void MapData::WriteLightSettings(vessa::Light* light) const {
    // Without a light nothing is written, and the environment refresh at the end is skipped too.
    if (!light) return;
    light->transform().SetPosition(lightPos);
    light->transform().SetRotation(lightQuaternion);
    light->type = lightType;
    light->color = lightColor;
    light->intensity = lightIntensity;
    light->shadows = lightShadows;
    // With shadows off the light keeps the shadow strength, resolution, bias and near plane it
    // already had.
    if (lightShadows != vessa::LightShadows::None) {
        light->shadowStrength = lightStrength;
        light->shadowResolution = lightResolution;
        light->shadowBias = lightBias;
        light->shadowNormalBias = lightNormalBias;
        light->shadowNearPlane = lightNearPlane;
    }
    light->cookieSize = lightCookieSize;
    light->renderMode = lightRenderMode;
    light->cullingMask = lightCullingMask;
    vessa::DynamicGI::UpdateEnvironment();
}

void MapData::ReadRenderSettings() {
    using vessa::RenderSettings;
    auto sky = RenderSettings::skybox();
    // Only the texture address is kept, not the shader. A sky without a main texture is stored as
    // an empty string, which WriteRenderSettings later treats as no sky.
    skybox = sky ? sky->mainTexture : std::string();
    subtractiveShadowColor = RenderSettings::subtractiveShadowColor();
    ambientIntensity = RenderSettings::ambientIntensity();
    reflectionIntensity = RenderSettings::reflectionIntensity();
    ambientSkyColor = RenderSettings::ambientSkyColor();
    ambientLight = RenderSettings::ambientLight();
    ambientMode = RenderSettings::ambientMode();
    auto probe = RenderSettings::ambientProbe();
    // Replaces the whole list, so its length afterwards is the probe's coefficient count whatever
    // it was before.
    ambientProbe.assign(probe.coefficients.begin(), probe.coefficients.end());
    ambientEquatorColor = RenderSettings::ambientEquatorColor();
    ambientGroundColor = RenderSettings::ambientGroundColor();
    fog = RenderSettings::fog();
    fogColor = RenderSettings::fogColor();
    fogMode = RenderSettings::fogMode();
    fogDensity = RenderSettings::fogDensity();
    fogStartDistance = RenderSettings::fogStartDistance();
    fogEndDistance = RenderSettings::fogEndDistance();
    haloStrength = RenderSettings::haloStrength();
    flareFadeSpeed = RenderSettings::flareFadeSpeed();
    flareStrength = RenderSettings::flareStrength();
}

void MapData::ReadLightSettings(const vessa::Light* light) {
    // A null light leaves the stored light fields as they were.
    if (!light) return;
    lightPos = light->transform().position();
    lightQuaternion = light->transform().rotation();
    lightType = light->type;
    lightColor = light->color;
    lightmapBakeType = light->lightmapBakeType;
    lightIntensity = light->intensity;
    lightIndirectMultiplier = light->bounceIntensity;
    lightShadows = light->shadows;
    // When the light casts no shadows, the five shadow fields keep their earlier values, so they
    // need not describe this light.
    if (lightShadows != vessa::LightShadows::None) {
        lightStrength = light->shadowStrength;
        lightResolution = light->shadowResolution;
        lightBias = light->shadowBias;
        lightNormalBias = light->shadowNormalBias;
        lightNearPlane = light->shadowNearPlane;
    }
    lightCookieSize = light->cookieSize;
    lightDrawHalo = light->drawHalo;
    lightRenderMode = light->renderMode;
    lightCullingMask = light->cullingMask;
}

}  // namespace Harrowdale

VESSA_DATA_ASSET(Harrowdale::MapData, "Harrowdale.MapData",
                 (mapName, startPercent, cameraLocalPosition, cameraLocalEulerAngles, mapPrefab, skybox,
                  subtractiveShadowColor, ambientIntensity, reflectionIntensity, ambientSkyColor, ambientLight,
                  ambientMode, ambientProbe, ambientEquatorColor, ambientGroundColor, fog, fogColor, fogMode,
                  fogDensity, fogStartDistance, fogEndDistance, haloStrength, flareFadeSpeed, flareStrength, lightPos,
                  lightQuaternion, lightType, lightColor, lightmapBakeType, lightIntensity, lightIndirectMultiplier,
                  lightShadows, lightStrength, lightResolution, lightBias, lightNormalBias, lightNearPlane,
                  lightCookieSize, lightDrawHalo, lightRenderMode, lightCullingMask))
