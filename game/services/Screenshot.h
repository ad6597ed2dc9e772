#pragma once
// A screen-capture hook that captures nothing: at start it takes a render texture the size of
// ShowImage's rectangle and keeps it; pointer presses are read and ignored.
#include <memory>

#include "engine/assets/Texture2D.h"
#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/render/RenderTexture.h"

namespace Harrowdale {

class Screenshot : public vessa::Behaviour {
public:
    vessa::Ref<vessa::Image> TargetImage;
    vessa::Ref<vessa::Image> ShowImage;
    std::shared_ptr<vessa::Texture2D> screenShot;

    // The temporary texture taken at start (32-bit colour, 16-bit depth); empty before.
    const std::shared_ptr<vessa::RenderTexture>& RenderTexture() const { return renderTexture_; }

    void Start() override;
    void Update() override;
    void CaptureGUIPNG() {}

private:
    std::shared_ptr<vessa::RenderTexture> renderTexture_;
};

}  // namespace Harrowdale
