// The game's binding table. Until the screens exist it binds no panel, so the UI manager can start.
#include "engine/reflect/Reflect.h"
#include "ui/binding/AbstractBinding.h"

namespace BrindleUI {

class UIBinding : public AbstractBinding {
public:
    void Binding() override {}
};

}  // namespace BrindleUI

VESSA_TYPE(BrindleUI::UIBinding, "BrindleUI.UIBinding")
