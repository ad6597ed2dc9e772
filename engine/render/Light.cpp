/*
 * Describes Light as a component under "vessa.Light"; a new field must join the list to be
 * serialised with the others.
 */
#include "engine/render/Light.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/core/Figment.h"

VESSA_COMPONENT(vessa::Light, "vessa.Light",
                (type, color, intensity, bounceIntensity, shadows, shadowStrength, shadowResolution, shadowBias,
                 shadowNormalBias, shadowNearPlane, cookieSize, renderMode, lightmapBakeType, cullingMask, range,
                 spotAngle, drawHalo))
