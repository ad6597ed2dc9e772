/*
 * Fills two card grids from the tables, previews the chosen motorcycle and rider, and saves the
 * choice when the player leaves. Cards and panel talk through messages: a clicked card publishes
 * its id and the panel swaps the model of that kind. Until then nothing is saved, except that
 * unlocking a card saves it at once. Each showing starts again from the archive, rebuilding both
 * models and resetting the cards to the saved ids. Back and start both confirm the selection
 * before the panel closes.
 */
#include "game/screens/GaragePanelMediator.h"

#include <string>

#include "BrindleLocalize/LocalizeKeys.h"
#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/racing/RuntimeKit.h"
#include "game/racing/data/CharacterDetailsSO.h"
#include "game/racing/data/VehicleDetailsSO.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/CurrencyFlyAction.h"
#include "game/screens/GarageDriverItemMediator.h"
#include "game/screens/GarageMotorItemMediator.h"
#include "game/screens/MotorUpGradePanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/screens/UIMessage.h"
#include "game/services/AdManager.h"
#include "game/services/ArchiveKit.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"

namespace Harrowdale {

std::vector<BrindleEvent::ProxyPtr> GaragePanelMediator::eventProxies() {
    using BrindleEvent::Proxy;
    vessa::Ref<GaragePanelMediator> self(this);
    return {
        Proxy<UIMessage::SelectGarageCard>([self](const UIMessage::SelectGarageCard& m) {
            if (self) self->DisplayModel(m.cardType, m.id);
        }),
        Proxy<UIMessage::MotorUpGradeAreaActiveChanged>([self](const UIMessage::MotorUpGradeAreaActiveChanged& m) {
            // The middle area and the upgrade area exclude each other: showing one hides the
            // other.
            if (self && self->_ui && self->_ui->MiddleArea) self->_ui->MiddleArea->SetActive(!m.isShow);
        }),
        Proxy<UIMessage::BeforeGetUpgradePanelVideoMoneyReward>(
            [self](const UIMessage::BeforeGetUpgradePanelVideoMoneyReward& m) {
                if (self && self->_ui && self->_ui->Money) self->_ui->Money->ChangeFlyIconParent(m.rewardIconParent.get());
            }),
    };
}

void GaragePanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &GaragePanelMediator::OnBtnClick, {_ui->BtnBack.get(), _ui->BtnStart.get()});
    vessa::Ref<GaragePanelMediator> self(this);
    for (vessa::Toggle* toggle : {_ui->ToggleMotor.get(), _ui->ToggleDriver.get()})
        if (toggle)
            toggle->onValueChanged.AddListener([self, toggle](bool) {
                // The toggle itself is captured because the event passes only a bool, which does
                // not tell the two tabs apart.
                if (self) self->OnToggleClick(toggle);
            });

    using BrindleTableTool::TableHelper;
    // If the tables are not built yet, both lists stay empty and the grids are set up without
    // rows. The rows are copied, so the panel does not depend on the sheets afterwards.
    if (TableHelper::IsBuilt()) {
        if (auto& sheet = TableHelper::AllTables().Motorcycle) _tableMotorcycle = sheet->Data;
        if (auto& sheet = TableHelper::AllTables().Driver) _tableDriver = sheet->Data;
    }
    if (_ui->UIGridViewMotor) {
        _gridViewList.push_back(_ui->UIGridViewMotor.get());
        auto rows = std::make_shared<BrindleUI::ScrollItemList>();
        for (const auto& row : _tableMotorcycle)
            rows->push_back(std::make_shared<GarageItemMediator::Row<Brindle::Excel2Json::Export::TableMotorcycle>>(row));
        // The grid learns which card class to use before it receives rows; that class must match
        // the row type wrapped above, or binding throws InvalidCastException.
        _ui->UIGridViewMotor->Initialize<GarageMotorItemMediator>();
        _ui->UIGridViewMotor->UpdateData(rows);
    }
    if (_ui->UIGridViewDriver) {
        _gridViewList.push_back(_ui->UIGridViewDriver.get());
        auto rows = std::make_shared<BrindleUI::ScrollItemList>();
        for (const auto& row : _tableDriver)
            rows->push_back(std::make_shared<GarageItemMediator::Row<Brindle::Excel2Json::Export::TableDriver>>(row));
        _ui->UIGridViewDriver->Initialize<GarageDriverItemMediator>();
        _ui->UIGridViewDriver->UpdateData(rows);
    }
}

void GaragePanelMediator::LoadStaticLocalizeInfo() {
    if (_ui->TxtStart) _ui->TxtStart->SetText(BrindleLocalize::Localize::Get(BrindleLocalize::LocalizeKeys::garage_panel_start));
}

// Switches the grid and its tab light together, so exactly one kind is showing: true gives
// motorcycles, false gives riders.
void GaragePanelMediator::ShowMotorView(bool motor) {
    if (_ui->UIGridViewMotor) _ui->UIGridViewMotor->figment().SetActive(motor);
    if (_ui->ImgMotorLight) _ui->ImgMotorLight->SetActive(motor);
    if (_ui->UIGridViewDriver) _ui->UIGridViewDriver->figment().SetActive(!motor);
    if (_ui->ImgDriverLight) _ui->ImgDriverLight->SetActive(!motor);
}

void GaragePanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    TrackEventManager::UeShow(ShuShuUeScene::panel_garage);
    // Every showing starts on the motorcycle tab, whichever one was open when the garage was last
    // left.
    ShowMotorView(true);
    // The upgrade panel's showing closes its upgrade area, so the middle area is shown again.
    if (_ui->MiddleArea) _ui->MiddleArea->SetActive(true);
    if (_ui->TxtMoney) _ui->TxtMoney->SetText(std::to_string(ArchiveKit::money()));
    // Both previews are rebuilt from the saved ids, which removes the model of a card that was
    // only looked at last time.
    DisplayModel(GarageCardType::MotorCycle, ArchiveKit::motor());
    DisplayModel(GarageCardType::Driver, ArchiveKit::driver());
    ::UIManagerExtensions::OpenPanel<MotorUpGradePanelMediator>(UI::UIPanelType::MotorUpGradePanel);
    if (_ui->ToggleMotor) _ui->ToggleMotor->SetIsOn(true);
    TakeRenderTexture();
    // Brings the cards' highlights back to the saved choice, in step with the two models displayed
    // above.
    BrindleEvent::EventKit::Publish(UIMessage::RefreshCarageItems{});
    AdManager::ShowBanner();
}

void GaragePanelMediator::TakeRenderTexture() {
    int width = 0, height = 0;
    if (_ui->RawImgMotorAndDriverRectTransform) {
        vessa::Rect r = _ui->RawImgMotorAndDriverRectTransform->rect();
        // Sizes are cut to whole pixels, so 512.7 becomes 512, and the comparison below uses the
        // cut values; a fraction alone never causes a new texture. Without the rect both stay 0.
        width = static_cast<int>(r.width);
        height = static_cast<int>(r.height);
    }
    // One texture while the preview keeps its size; a new size releases the old texture.
    if (!_renderTexture || _renderTexture->width != width || _renderTexture->height != height)
        _renderTexture = std::make_shared<vessa::RenderTexture>(width, height, 16);
    // The image and the camera must share one texture, otherwise the camera would draw where
    // nobody looks. Both are assigned at each showing, whether the texture is new or kept.
    if (_ui->RawImgMotorAndDriverRawImage) _ui->RawImgMotorAndDriverRawImage->SetTexture(_renderTexture);
    if (_ui->CameraModel) {
        _ui->CameraModel->targetTexture = _renderTexture;
        // Needed at each showing, since hiding the panel switches the camera off.
        _ui->CameraModel->SetEnabled(true);
    }
}

void GaragePanelMediator::AfterHide() {
    // A hidden garage keeps its objects: its preview camera stops drawing until the next showing.
    if (_ui->CameraModel) _ui->CameraModel->SetEnabled(false);
    TrackEventManager::UeClose(ShuShuUeScene::panel_garage);
}

void GaragePanelMediator::OnToggleClick(vessa::Toggle* toggle) {
    if (toggle == _ui->ToggleDriver.get()) ShowMotorView(false);
    else if (toggle == _ui->ToggleMotor.get()) ShowMotorView(true);
    Sounds::Instance().Play(SoundName::Button);
    BrindleEvent::EventKit::Publish(UIMessage::SwitchGarageTab{});
}

// The old model is removed before the new one is looked up, so an id without details or without a
// prefab leaves that side of the preview empty and writes a log line.
void GaragePanelMediator::DisplayModel(GarageCardType type, int32_t id) {
    vessa::Figment* parent = type == GarageCardType::MotorCycle ? _ui->MotorParent.get() : _ui->DriverParent.get();
    if (!parent) return;
    vessa::Transform& p = parent->transform();
    // Goes from last to first because each child disappears at once. Counting upwards through
    // three children would destroy the first, then the third, and leave the second behind.
    for (int i = p.childCount() - 1; i >= 0; --i) vessa::Object::DestroyImmediate(&p.GetChild(i)->figment());
    if (type == GarageCardType::Driver) {
        const auto* details = RuntimeKit::GetCharacter(id);
        if (!details) {
            vessa::Debug::Log("CharacterDetailsSO不存在");
            return;
        }
        if (const vessa::Template* model = details->characterPrefab.get()) {
            vessa::Figment* copy = vessa::Instantiate(*model, &p, false);
            copy->transform().SetLocalPosition({0, 0, 0});
            // Puts the model's root on the preview layer; the objects below it are not touched
            // here.
            copy->SetLayer(ModelLayer);
        } else {
            vessa::Debug::Log("Driver-$" + std::to_string(id) + " 模型不存在");
        }
    } else if (type == GarageCardType::MotorCycle) {
        const VehicleDetailsSO* details = RuntimeKit::GetMoto(id);
        if (!details) {
            vessa::Debug::Log("vehicleDetailsSO不存在");
            return;
        }
        if (details->vehicleModelPrefab.get()) {
            // The vehicle is assembled by its details object under the given parent, so only the
            // root's position and layer are left to set.
            vessa::Transform* root = details->GetVehicle(&p);
            root->SetLocalPosition({0, 0, 0});
            root->figment().SetLayer(ModelLayer);
        } else {
            vessa::Debug::Log("MotorCycle-$" + std::to_string(id) + " 模型不存在");
        }
    }
}

// Asks the cards themselves which one is selected, so it has to run while they still exist. The
// first selected card of each kind decides; if none is selected, that kind is neither saved nor
// announced.
void GaragePanelMediator::ConfirmSelection() {
    if (_ui->MotorCardContainer)
        for (auto* card : _ui->MotorCardContainer->GetComponentsInChildren<GarageMotorItemMediator>(false))
            if (card->isSelected()) {
                int32_t id = card->cardId();
                ArchiveKit::SelectedMotor(id);
                vessa::Debug::Log("选择的摩托id为" + std::to_string(id));
                // The racer rides what is saved: a locked card leaves the saved motorcycle.
                BrindleEvent::EventKit::Publish(UIMessage::ComfirmSelectMotor{ArchiveKit::motor()});
                break;
            }
    if (_ui->DriverCardContainer)
        for (auto* card : _ui->DriverCardContainer->GetComponentsInChildren<GarageDriverItemMediator>(false))
            if (card->isSelected()) {
                int32_t id = card->cardId();
                vessa::Debug::Log("选择的车手id为" + std::to_string(id));
                ArchiveKit::SelectedDriver(id);
                // As with the motorcycle, the id is read back after saving: if rider 4 is locked
                // and rider 2 was saved, the message carries 2.
                BrindleEvent::EventKit::Publish(UIMessage::ComfirmSelectDriver{ArchiveKit::driver()});
                break;
            }
}

void GaragePanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    const bool back = button == _ui->BtnBack.get();
    // Buttons other than back and start only make the click sound and leave the garage open.
    if (!back && button != _ui->BtnStart.get()) {
        Sounds::Instance().Play(SoundName::Button);
        return;
    }
    // Leaving by back saves the choice just as start does; there is no way here to cancel it. The
    // closing message follows, so its receivers find the archive already updated.
    ConfirmSelection();
    BrindleEvent::EventKit::Publish(UIMessage::OnGaragePanelClosed{});
    TrackEventManager::UeAction(ShuShuUeScene::panel_garage, ShuShuFieldName::ue_click,
                                back ? ShuShuUeActionName::click_garage_back : ShuShuUeActionName::click_garage_start);
    Close();
    Sounds::Instance().Play(SoundName::Button);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::GaragePanelMediator, "Harrowdale.GaragePanelMediator")
