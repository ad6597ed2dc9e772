#pragma once
// The store's gift pack, bought once: the gift motorcycle, the coins, shields and nitro it holds,
// its store price and the bought look.
#include <memory>
#include <optional>

#include "BrindleUIExport/SpecialDiffer.h"
#include "game/screens/ShopProductView.h"
#include "ui/core/UIComponent.h"

namespace Project_Assets::Scripts::UI::Component {

class SpecialDifferItemMediator : public BrindleUI::UIComponent {
public:
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;
    void UpdateUI();
    // The first row of the gift tab; none when the sheet has no gift row.
    const std::optional<TableProduct>& tableProduct() const { return _tableProduct; }
    BrindleUIExport::SpecialDiffer& view() const { return *_ui; }

protected:
    void OnInitialize() override;

private:
    std::unique_ptr<BrindleUIExport::SpecialDiffer> _ui;
    std::optional<TableProduct> _tableProduct;
};

}  // namespace Project_Assets::Scripts::UI::Component
