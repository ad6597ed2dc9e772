#pragma once
// The root component of every view template: the ordered list of its exported nodes.
#include <string>
#include <vector>

#include "engine/core/Figment.h"
#include "engine/core/RefJson.h"
#include "framework/common/Delegate.h"

namespace BrindleUI {

class UIObject;

// Implemented by generated view classes: binds their fields from a view's nodes.
class IInitializeView {
public:
    virtual ~IInitializeView() = default;
    virtual void InitializeView(UIObject& view) = 0;
};

class UIObject : public vessa::Behaviour {
public:
    std::vector<vessa::Ref<vessa::Object>> Nodes;
    std::string NameSpace;

    static inline Brindle::Event<UIObject&> OnInvokeAwake;
    static inline Brindle::Event<UIObject&> OnInvokeDestroy;

    // Returns `view` when it holds one; otherwise creates a T, stores it, binds it to this view.
    template <class T> T& CreateView(std::unique_ptr<T>& view) {
        if (view) return *view;
        view = std::make_unique<T>();
        view->InitializeView(*this);
        return *view;
    }
};

}  // namespace BrindleUI
