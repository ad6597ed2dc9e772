/*
 * Backs the UI tests with panels whose hooks append "Type.Hook" entries to one process-wide log,
 * and with the binding table that ties those panels to fixture templates and layers. Constructing
 * a UIWorld empties the log and then selects a fixture catalog, so later entries belong to that
 * world. The table is registered under its full name, which is how the manager finds it.
 */
#include "tests/ui/TestSupport.h"

namespace TestUI {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// typeid on a polymorphic object yields the most derived type, so PanelB logs under its own name
// without overriding a hook.
std::string RecordingPanel::Tag() const { return Brindle::ShortTypeName(typeid(*this)); }
void RecordingPanel::LoadStaticLocalizeInfo() {
    ++staticTextLoads;
    Log().push_back(Tag() + ".LoadStaticLocalizeInfo");
}
void RecordingPanel::BeforeShow() { Log().push_back(Tag() + ".BeforeShow"); }
void RecordingPanel::OnShowing() {
    UIPanel::OnShowing();
    Log().push_back(Tag() + ".OnShowing");
}
void RecordingPanel::AfterShow() { Log().push_back(Tag() + ".AfterShow"); }
void RecordingPanel::OnShowDone() { Log().push_back(Tag() + ".OnShowDone"); }
void RecordingPanel::BeforeHide() { Log().push_back(Tag() + ".BeforeHide"); }
void RecordingPanel::OnHiding() {
    UIPanel::OnHiding();
    Log().push_back(Tag() + ".OnHiding");
}
void RecordingPanel::AfterHide() { Log().push_back(Tag() + ".AfterHide"); }
void RecordingPanel::OnHideDone() { Log().push_back(Tag() + ".OnHideDone"); }

void ChainPanel::BeforeHide() {
    // Logs this panel's own entry before the nested calls, so it precedes whatever opening
    // PanelTop and closing PanelB record.
    RecordingPanel::BeforeHide();
    BrindleUI::UIManger::OpenPanel<PanelTop>();
    BrindleUI::UIManger::ClosePanel<PanelB>();
}

UIWorld::UIWorld(const std::string& catalog) {
    Log().clear();
    vessa::Assets::UseCatalog(std::string(HARROWDALE_FIXTURE_DIR) + "/ui/" + catalog);
}
// Runs before the world member is destroyed, so the catalog is reset while the world still exists.
UIWorld::~UIWorld() { vessa::Assets::UseCatalog(""); }

}  // namespace TestUI

namespace BrindleUI {
// The game's table stands here until the screens land.
class UIBinding : public AbstractBinding {
public:
    void Binding() override {
        Bind<TestUI::PanelA>("TestPanels_UIPackage", "PanelA", CanvasLayer::Bottom);
        Bind<TestUI::PanelB>("TestPanels_UIPackage", "PanelB", CanvasLayer::Bottom);
        Bind<TestUI::PanelM1>("TestPanels_UIPackage", "PanelM1", CanvasLayer::Middle);
        Bind<TestUI::PanelM2>("TestPanels_UIPackage", "PanelM2", CanvasLayer::Middle);
        Bind<TestUI::PanelTop>("TestPanels_UIPackage", "PanelTop", CanvasLayer::Top);
        // Reuses PanelA's template; rows are keyed by script type, so only a repeated script would
        // clash.
        Bind<TestUI::ChainPanel>("TestPanels_UIPackage", "PanelA", CanvasLayer::Top);
        Bind<TestUI::NoViewPanel>("TestPanels_UIPackage", "NoView", CanvasLayer::Bottom);
        Bind<TestUI::NoCanvasPanel>("TestPanels_UIPackage", "PanelA", CanvasLayer::Upper);
        Bind<TestUI::ItemScript>("TestPanels_UIPackage", "ItemCell");
    }
};
}  // namespace BrindleUI

VESSA_TYPE(BrindleUI::UIBinding, "BrindleUI.UIBinding")
