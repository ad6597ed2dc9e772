/*
 * Fills the splash view's typed pointers from the template's exported node list, so the order of
 * nodes in the template decides which pointer receives which node.
 */
#include "game/startup/SplashPanel.h"

namespace BrindleUIExport {

namespace {
template <class T> T* Node(BrindleUI::UIObject& view, size_t index) {
    return dynamic_cast<T*>(view.Nodes.at(index).get());
}
}  // namespace

void SplashPanel::InitializeView(BrindleUI::UIObject& view) {
    Bg = Node<vessa::RectTransform>(view, 0);
    ProgressItemContainer = Node<vessa::Figment>(view, 1);
    TxtPercent = Node<vessa::Inkline>(view, 2);
    TxtLoading = Node<vessa::Inkline>(view, 3);
    spine = Node<vessa::Figment>(view, 4);
}

}  // namespace BrindleUIExport
