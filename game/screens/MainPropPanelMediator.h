#pragma once
// The pre-race prop offer: one prop-config row's free pack of nitro or shields, granted after a
// rewarded video, beside its paid pack bought through the store. It never starts a race; any change
// of coins, shields or nitro while it shows closes it.
#include <cstdint>
#include <memory>

#include "BrindleUIExport/MainPropPanel.h"
#include "TableTool/AllTables.h"
#include "ui/core/UIPanel.h"

namespace Project_Assets::Scripts::UI::Panel {

class MainPropPanelMediator : public BrindleUI::UIPanel {
public:
    // Open data: the prop-config row the offer is for.
    struct OpenData {
        int32_t tableId = 0;
    };

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    BrindleUIExport::MainPropPanel& view() const { return *_ui; }
    const Brindle::Excel2Json::Export::TablePropConfig& row() const { return _tablePropConfig; }

protected:
    void OnInitialize() override;
    void LoadStaticLocalizeInfo() override;
    void BeforeShow() override;
    void AfterHide() override { UIPanel::AfterHide(); }
    void OnBtnClick(vessa::Button* button) override;

private:
    std::unique_ptr<BrindleUIExport::MainPropPanel> _ui;
    OpenData _data;
    Brindle::Excel2Json::Export::TablePropConfig _tablePropConfig;

    void Refresh();
    int32_t FreeRewardId() const;
};

}  // namespace Project_Assets::Scripts::UI::Panel
