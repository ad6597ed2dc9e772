#pragma once
// The garage: the motorcycle and rider grids behind two tabs, the 3D preview of the chosen pair
// drawn by its own camera into a texture on a raw image, and the selection confirmed on leaving.
// Every showing opens the motor upgrade panel over it.
#include <memory>
#include <vector>

#include "BrindleUIExport/GaragePanel.h"
#include "TableTool/AllTables.h"
#include "engine/render/RenderTexture.h"
#include "game/screens/GarageCardType.h"
#include "ui/core/UIPanel.h"
#include "ui/scroll/UIGridView.h"

namespace Harrowdale {

class GaragePanelMediator : public BrindleUI::UIPanel {
public:
    // Object layer of the preview models' roots.
    static constexpr int ModelLayer = 10;

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    BrindleUIExport::GaragePanel& view() const { return *_ui; }
    // The preview texture taken at the latest showing.
    const std::shared_ptr<vessa::RenderTexture>& RenderTexture() const { return _renderTexture; }
    const std::vector<BrindleUI::UIGridView*>& gridViews() const { return _gridViewList; }

    // Replaces the preview of one kind by the model of `id`.
    void DisplayModel(GarageCardType type, int32_t id);
    // Saves the chosen cards (unlocked ones only) and tells the racer what it rides.
    void ConfirmSelection();

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override;
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::GaragePanel> _ui;
    std::vector<BrindleUI::UIGridView*> _gridViewList;
    std::vector<Brindle::Excel2Json::Export::TableMotorcycle> _tableMotorcycle;
    std::vector<Brindle::Excel2Json::Export::TableDriver> _tableDriver;
    std::shared_ptr<vessa::RenderTexture> _renderTexture;

    void OnToggleClick(vessa::Toggle* toggle);
    void ShowMotorView(bool motor);
    void TakeRenderTexture();
};

}  // namespace Harrowdale
