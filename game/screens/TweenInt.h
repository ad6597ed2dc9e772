#pragma once
// A shown integer on a label, tweened; plain decimal or with "," between groups of three digits.
#include "engine/canvas/Inkline.h"
#include "game/screens/ValueTween.h"

namespace Harrowdale {

class TweenInt : public ValueTween<int> {
public:
    vessa::Ref<vessa::Inkline> Text;
    bool CurrencyStyle = false;

    TweenInt(vessa::Inkline* text, bool currencyStyle) : Text(text), CurrencyStyle(currencyStyle) {}

protected:
    void Write(int value) override;
    vessa::Object* Target() const override { return Text.get(); }
};

}  // namespace Harrowdale
