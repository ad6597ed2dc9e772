#pragma once
// A rect transform's width, tweened.
#include "engine/canvas/RectTransform.h"
#include "game/screens/ValueTween.h"

namespace Harrowdale {

class TweenRectWidth : public ValueTween<float> {
public:
    vessa::Ref<vessa::RectTransform> rectTransfrom;

    explicit TweenRectWidth(vessa::RectTransform* rect) : rectTransfrom(rect) {}
    // The size delta's width; its height delta stays.
    void SetWidth(float witdth) {
        if (rectTransfrom) rectTransfrom->SetSizeDelta({witdth, rectTransfrom->sizeDelta().y});
    }

protected:
    void Write(float value) override { SetWidth(value); }
    vessa::Object* Target() const override { return rectTransfrom.get(); }
};

}  // namespace Harrowdale
