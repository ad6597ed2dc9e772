#pragma once
// The home screen, which becomes the race HUD once a race starts: counts, level line, buttons to
// the other screens and the start area; speed gauge, place, route progress, nitro and shield.
#include <memory>
#include <vector>

#include "BrindleUIExport/MainPanel.h"
#include "TableTool/AllTables.h"
#include "engine/core/Math.h"
#include "game/screens/TweenFillAmount.h"
#include "game/screens/TweenInt.h"
#include "game/screens/TweenRectWidth.h"
#include "ui/core/UIPanel.h"

namespace Harrowdale::UI {

class PropItemMediator;

class MainPanelMediator : public BrindleUI::UIPanel {
public:
    static constexpr float GameProgressRefreshDuration = 1.0f;
    static constexpr float SpeedUIRefreshDuration = 0.2f;
    static constexpr float SpeedMinProgress = 0.11f;
    static constexpr float SpeedMaxProgress = 0.91f;

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    BrindleUIExport::MainPanel& view() const { return *_ui; }
    bool gameStart() const { return _gameStart; }
    float progressFullWidth() const { return _imgGameProgressMaxWidth; }
    PropItemMediator* propItem() const { return _propItemMediator.get(); }
    // The gauge fill for a speed of a top speed: 0.11 at rest to 0.91 at the top; the lowest
    // fill when the top speed is not positive.
    static float SpeedFill(int32_t speed, int32_t maxSpeed);

    // The start gate: starts the race, or first offers props for the row at GamePropTime.
    void OnGameStartGate();
    // Starts the race (HUD on, GameStartMessage) unless it runs already.
    void GameStart();

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::MainPanel> _ui;
    bool _gameStart = false;
    std::unique_ptr<TweenInt> _speedNum;
    vessa::LastCall<int32_t, std::string> _rankText;  // the text of the rank last shown
    std::unique_ptr<TweenFillAmount> _imgSpeedProgress;
    std::unique_ptr<TweenRectWidth> _gameProgress;
    int32_t _debugLevel = 0;
    std::vector<Brindle::Excel2Json::Export::TablePropConfig> _tablePropConfigs;
    vessa::Ref<PropItemMediator> _propItemMediator;
    float _imgGameProgressMaxWidth = 0;
    int _updateHook = 0;

    void RefreshUI();
    void ResetGameUI();
    void RefreshTaskRedDot();
    void OnGameOver();
    void OnSpeed(int32_t speed, int32_t maxSpeed);
    void OnProgress(float gameProgress);
    void OnRank(int32_t rankNum);
    void WriteCounts();
};

}  // namespace Harrowdale::UI
