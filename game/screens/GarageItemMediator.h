#pragma once
// A garage card: one row of the motorcycle or rider sheet, its lock state, price or video
// progress, the current choice of its kind and the saved (equipped) choice.
#include <memory>
#include <string>

#include "BrindleUIExport/GarageCardItem.h"
#include "engine/reflect/Reflect.h"
#include "game/screens/GarageCardType.h"
#include "ui/core/UIComponent.h"

namespace Harrowdale {

// How a locked card is unlocked, matched by member name against the sheets' Unlock column.
enum class UnlockType : int32_t { Coin = 0, Video = 1 };

class GarageItemMediator : public BrindleUI::UIComponent {
public:
    class ItemData {
    public:
        int32_t id = 0;
        std::string name;
        std::string unlockType;
        int32_t unlockCost = 0;
        std::string imgPath;
    };
    // A sheet row as a grid item.
    template <class TRow> class Row : public vessa::reflect::Dynamic {
    public:
        explicit Row(const TRow& r) : row(r) {}
        TRow row;
    };

    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    int32_t cardId() const { return itemData.id; }
    bool isSelected() const { return selectedId == itemData.id; }
    int32_t SelectedId() const { return selectedId; }
    GarageCardType CardType() const { return cardType; }
    BrindleUIExport::GarageCardItem& view() const { return *ui; }

    virtual bool IsUnlock() = 0;
    virtual int32_t GetArchiveCardId() = 0;
    virtual int32_t GetWatchVideoTimes() = 0;
    virtual void AddWatchVideoTimes() = 0;

    void RefreshUI();
    void OnBtnClick(vessa::Button* button);

protected:
    std::unique_ptr<BrindleUIExport::GarageCardItem> ui;
    ItemData itemData;
    int32_t selectedId = 0;
    GarageCardType cardType = GarageCardType::MotorCycle;

    void OnInitialize() override;
    // Takes a row's columns, the saved choice of the kind, the art; then refreshes.
    template <class TRow> void Bind(vessa::reflect::Dynamic* data, GarageCardType type) {
        auto* item = dynamic_cast<Row<TRow>*>(data);
        if (!item) throw Brindle::InvalidCastException();
        const TRow& r = item->row;
        itemData = ItemData{r.Id, r.Name, r.Unlock, r.UnlockCost, r.ImgPath};
        selectedId = GetArchiveCardId();
        cardType = type;
        SetArt();
        RefreshUI();
    }

private:
    void SetArt();
    void UnlockByCoin();
    void UnlockByVideo();
    void UnlockCard();
    void WriteVideoTimes();
};

}  // namespace Harrowdale
