/*
 * Lets ValueTween drive an image's fill: Write puts the value on the image, or does nothing
 * without one, and Target names that image.
 */
#pragma once
// An image's fill amount, tweened.
#include "engine/canvas/Image.h"
#include "game/screens/ValueTween.h"

namespace Harrowdale {

class TweenFillAmount : public ValueTween<float> {
public:
    vessa::Ref<vessa::Image> Img;

    explicit TweenFillAmount(vessa::Image* img) : Img(img) {}

protected:
    void Write(float value) override {
        if (Img) Img->SetFillAmount(value);
    }
    vessa::Object* Target() const override { return Img.get(); }
};

}  // namespace Harrowdale
