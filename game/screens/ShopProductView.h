#pragma once
// What the store's cards, sections and gift pack share: reading the product sheet by tab, the
// price or spinner of a store product, and the buy tap.
#include <memory>
#include <string>
#include <vector>

#include "TableTool/AllTables.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Inkline.h"
#include "game/racing/RotaLocalZ.h"
#include "game/screens/ButtonScale.h"
#include "game/screens/CanvasGroupExtension.h"
#include "game/screens/UIKit.h"
#include "framework/localize/Localize.h"
#include "game/services/StringExtension.h"
#include "ui/core/UIComponent.h"
#include "ui/core/UIManger.h"

namespace Project_Assets::Scripts::UI::Component {

using TableProduct = Brindle::Excel2Json::Export::TableProduct;

class ShopProductView {
public:
    // The product rows whose tab has id `tabId`, in sheet order; none while the sheet is missing.
    static std::vector<TableProduct> RowsOfTab(int32_t tabId);
    // The store price of `iapProduct` when the product list holds it.
    static bool TryGetPrice(const std::string& iapProduct, std::string& price);
    // Button sound, the buy message with the row's name and the purchases analytics.
    static void Buy(const TableProduct& row);
    // Art and native size from the icon name; the image keeps what it had when there is none.
    static void ShowIcon(vessa::Image* image, const std::string& icon);

    // The price once the store knows the product, else a spinner and a disabled buy button.
    // Returns whether the price is shown.
    template <class View> static bool ShowPrice(View& ui, const std::string& iapProduct) {
        std::string price;
        bool found = TryGetPrice(iapProduct, price);
        if (ui.BtnBuyButtonScale) ui.BtnBuyButtonScale->SetInteractable(found);
        if (ui.LoadingPriceRotaLocalZ) {
            ui.LoadingPriceRotaLocalZ->figment().SetActive(!found);
            if (found) ui.LoadingPriceRotaLocalZ->Close();
            else ui.LoadingPriceRotaLocalZ->Open();
        }
        if (ui.TxtPriceCanvasGroup) Harrowdale::CanvasGroupExtension::SetValid(*ui.TxtPriceCanvasGroup, found);
        if (found && ui.TxtPriceInkline) ui.TxtPriceInkline->SetText(price);
        return found;
    }

    // A card with its row: the count as stored, the art, then the price.
    template <class View> static void ShowCard(View& ui, vessa::Image* art, const TableProduct& row) {
        if (ui.TxtNumInkline) ui.TxtNumInkline->SetText(row.Arg1);
        ShowIcon(art, row.Icon);
        ShowPrice(ui, row.IapProduct);
    }
};

// A card of a store section over its generated view: the row it shows and its buy button.
template <class View> class ProductCardItem : public BrindleUI::UIComponent {
public:
    void UpdateUI(const TableProduct& tableProduct) {
        _tableProduct = tableProduct;
        ShopProductView::ShowCard(*_ui, Art(), _tableProduct);
    }
    const TableProduct& tableProduct() const { return _tableProduct; }
    View& view() const { return *_ui; }

protected:
    void OnInitialize() override {
        ViewObject()->CreateView(_ui);
        vessa::Ref<ProductCardItem> self(this);
        if (_ui->BtnBuyButtonScale)
            _ui->BtnBuyButtonScale->onClick.AddListener([self] {
                if (self) ShopProductView::Buy(self->_tableProduct);
            });
    }
    virtual vessa::Image* Art() const = 0;

    std::unique_ptr<View> _ui;
    TableProduct _tableProduct;
};

// A store section over its generated view: the rows of one tab, one card per row in sheet order,
// made once.
template <class View, class Card> class ProductSection : public BrindleUI::UIComponent {
public:
    void Refresh() {
        if (_ui->TxtxTitle) _ui->TxtxTitle->SetText(BrindleLocalize::Localize::Get(TitleKey()));
        for (size_t i = 0; i < _tableProducts.size() && i < _cards.size(); ++i) _cards[i]->UpdateUI(_tableProducts[i]);
    }
    const std::vector<Card*>& cards() const { return _cards; }
    View& view() const { return *_ui; }

protected:
    void OnInitialize() override {
        ViewObject()->CreateView(_ui);
        _tableProducts = ShopProductView::RowsOfTab(TabId());
        if (!_ui->GemCardListRectTransform) return;
        for (size_t i = 0; i < _tableProducts.size(); ++i) {
            Card& card = BrindleUI::UIManger::CreateComponent<Card>(*_ui->GemCardListRectTransform);
            Harrowdale::TransformExtension::ResetParams(card.transform());
            _cards.push_back(&card);
        }
    }
    virtual int32_t TabId() const = 0;
    virtual const char* TitleKey() const = 0;

    std::unique_ptr<View> _ui;
    std::vector<TableProduct> _tableProducts;
    std::vector<Card*> _cards;
};

}  // namespace Project_Assets::Scripts::UI::Component
