#pragma once
// Inspection of the UI manager's tables (a debugging aid; nothing creates it at run time).
#include "ui/core/UIManagerImpl.h"

namespace BrindleUI {

class UIManagerMonitor : public vessa::Behaviour {
public:
    const std::map<std::string, std::shared_ptr<UIPackage>>& UIPackages() const { return UIManagerImpl::Instance().UIPackages; }
    const std::vector<std::pair<std::string, vessa::Ref<UIPanel>>>& Panels() const { return UIManagerImpl::Instance().Panels; }
    const std::map<CanvasLayer, OrderedKeySet>& LayerPanels() const { return UIManagerImpl::Instance().LayerPanels; }
};

}  // namespace BrindleUI
