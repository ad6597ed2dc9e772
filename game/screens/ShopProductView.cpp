/*
 * Gives the store's cards their shared data access and actions. Rows come from the product sheet,
 * prices from IAPManifest, and Buy only announces the tap by event and analytics: it neither
 * charges nor grants anything itself.
 */
#include "game/screens/ShopProductView.h"

#include "framework/event/EventKit.h"
#include "framework/table/TableHelper.h"
#include "game/screens/UIMessage.h"
#include "game/services/IAPManifest.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Project_Assets::Scripts::UI::Component {

std::vector<TableProduct> ShopProductView::RowsOfTab(int32_t tabId) {
    std::vector<TableProduct> rows;
    using BrindleTableTool::TableHelper;
    if (!TableHelper::IsBuilt() || !TableHelper::AllTables().product) return rows;
    for (const auto& row : TableHelper::AllTables().product->Data) {
        // A row whose tab reference does not resolve belongs to no section and is left out.
        const auto* tab = row.__Tab();
        if (tab && tab->Id == tabId) rows.push_back(row);
    }
    return rows;
}

bool ShopProductView::TryGetPrice(const std::string& iapProduct, std::string& price) {
    Ostra::ProductInfo info;
    // On failure `price` is left untouched, so callers must go by the return value.
    if (!Harrowdale::IAPManifest::Instance().TryGetProductInfo(iapProduct, info)) return false;
    price = info.price;
    return true;
}

void ShopProductView::Buy(const TableProduct& row) {
    using namespace Harrowdale;
    Sounds::Instance().Play(SoundName::Button);
    BrindleEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy{row.Name});
    Ostra::KVItems items;
    items.Add(ShuShuFieldName::purchases_click, row.Name);
    TrackEventManager::Track(ShuShuEventName::purchases, items);
}

void ShopProductView::ShowIcon(vessa::Image* image, const std::string& icon) {
    if (!image) return;
    if (auto sprite = Harrowdale::UIKit::GetIcon(icon)) {
        image->SetSprite(sprite);
        // The native size is that of the current sprite, so it has to be set after SetSprite.
        image->SetNativeSize();
    }
}

}  // namespace Project_Assets::Scripts::UI::Component
