/*
 * Ties a view script to its view and registers its event handlers, releasing them on destruction.
 */
#include "ui/core/UIComponent.h"

namespace BrindleUI {

void UIComponent::Attach(UIObject& view) {
    viewObject_ = &view;
    BrindleEvent::EventOperation op = eventOperation_;
    op.Register(*this);
    OnInitialize();
}

void UIComponent::OnDestroy() { eventOperation_.Release(); }

}  // namespace BrindleUI
