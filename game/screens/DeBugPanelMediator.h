#pragma once
// The developer's panel: stores a level id and replays it, adds coins, resets the claimable
// sign-in day, and switches the game into debug mode for the rest of the run. Reached only with
// the developer switch.
#include <memory>
#include <optional>
#include <string>

#include "BrindleUIExport/DebugPanel.h"
#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class DeBugPanelMediator : public BrindleUI::UIPanel {
public:
    // `text` as a decimal 32-bit integer, the whole of it; none otherwise.
    static std::optional<int32_t> ParseNumber(const std::string& text);
    // Whether the level list holds a scene resource for level `levelId`.
    static bool HasLevel(int32_t levelId);

    int32_t debugLevel() const { return _debugLevel; }
    int32_t debugMoney() const { return _debugMoney; }
    int32_t debugSignDay() const { return _debugSignDay; }
    BrindleUIExport::DebugPanel& view() const { return *_ui; }

protected:
    void OnInitialize() override;
    void BeforeShow() override;

private:
    std::unique_ptr<BrindleUIExport::DebugPanel> _ui;
    int32_t _debugLevel = 0;
    int32_t _debugMoney = 0;
    int32_t _debugSignDay = 1;

    void OnLevelEdited(const std::string& text);
};

}  // namespace Project_Assets::Scripts::UI::Panel
