/*
 * Defines the plain data of a light, with no behaviour of its own, and the enumerations its
 * settings use. The VESSA_ENUM lines at the end pair each enumerator's number with its name and
 * must be kept in step with the declarations: a value left out there would be written as a bare
 * number.
 */
#pragma once
// A scene light with every setting a track map stores; its pose is its object's.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vessa {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
// The -1 lies outside the levels 0 to 3 and sorts first in the name table.
enum class LightShadowResolution { FromQualitySettings = -1, Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };
// The values are not consecutive: 3 has no enumerator, so its name comes out as "3".
enum class LightmapBakeType { Mixed = 1, Baked = 2, Realtime = 4 };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.f;
    float bounceIntensity = 1.f;  // indirect multiplier
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.f;
    LightShadowResolution shadowResolution = LightShadowResolution::FromQualitySettings;
    float shadowBias = 0.05f;
    float shadowNormalBias = 0.4f;
    float shadowNearPlane = 0.2f;
    float cookieSize = 10.f;
    LightRenderMode renderMode = LightRenderMode::Auto;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    // -1 has all bits set, so nothing is masked out by default.
    int cullingMask = -1;
    float range = 10.f;
    float spotAngle = 30.f;
    bool drawHalo = false;
};

}  // namespace vessa

VESSA_ENUM(vessa::LightType, "vessa.LightType", (Spot, Directional, Point, Area))
VESSA_ENUM(vessa::LightShadows, "vessa.LightShadows", (None, Hard, Soft))
VESSA_ENUM(vessa::LightShadowResolution, "vessa.LightShadowResolution", (FromQualitySettings, Low, Medium, High, VeryHigh))
VESSA_ENUM(vessa::LightRenderMode, "vessa.LightRenderMode", (Auto, ForcePixel, ForceVertex))
VESSA_ENUM(vessa::LightmapBakeType, "vessa.LightmapBakeType", (Mixed, Baked, Realtime))
