#pragma once
// Turns the screen's size into the scale factor of its canvas.
#include "engine/core/Figment.h"

namespace vessa {

class CanvasScaler : public Behaviour {
public:
    // Made and destroyed, they change what the canvas's placement finds on its figment.
    CanvasScaler() { Transform::NoteRectTreeChange(); }
    ~CanvasScaler() override { Transform::NoteRectTreeChange(); }
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;  // 0 matches the width, 1 the height
    float defaultSpriteDPI = 96.f;
    float referencePixelsPerUnit = 100.f;

    // The scale factor for a screen of this size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace vessa
