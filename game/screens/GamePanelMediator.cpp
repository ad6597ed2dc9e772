/*
 * Drives a race HUD from published messages. Once the view is created, speed, route progress and
 * rank arrive as UIMessage events and each handler writes its own widget. The view has to exist
 * before the first message, since the handlers use it directly, and the progress bar is measured
 * during initialization. A widget missing from the layout just skips its part of the update.
 */
#include "game/screens/GamePanelMediator.h"

#include <string>

#include "engine/core/ComponentRegistration.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/PropItemMediator.h"
#include "game/screens/RankFormat.h"
#include "game/screens/UIMessage.h"
#include "ui/core/UIManger.h"

namespace Harrowdale::UI {

std::vector<BrindleEvent::ProxyPtr> GamePanelMediator::eventProxies() {
    vessa::Ref<GamePanelMediator> self(this);
    return {BrindleEvent::Proxy<UIMessage::RefreshMotoSpeedUI>([self](const UIMessage::RefreshMotoSpeedUI& m) {
                if (!self) return;
                if (self->_ui->TxtSpeed) self->_ui->TxtSpeed->SetText(std::to_string(m.speed));
                if (self->_ui->ImgSpeedProgress) self->_ui->ImgSpeedProgress->SetFillAmount(MainPanelMediator::SpeedFill(m.speed, m.maxSpeed));
            }),
            BrindleEvent::Proxy<UIMessage::RefreshGameProgressUI>([self](const UIMessage::RefreshGameProgressUI& m) {
                if (!self || !self->_ui->ImgGameProgress) return;
                vessa::RectTransform& bar = *self->_ui->ImgGameProgress;
                // Progress scales the width measured at start: 0.25 of a 400 wide bar gives 100.
                // The height is passed back unchanged.
                bar.SetSizeDelta({self->_imgGameProgressMaxWidth * m.gameProgress, bar.sizeDelta().y});
            }),
            BrindleEvent::Proxy<UIMessage::RefreshRankUI>([self](const UIMessage::RefreshRankUI& m) {
                if (!self || !self->_ui->TxtRankNum) return;
                // Sent every frame, mostly unchanged: the text is built again only for a new rank.
                self->_ui->TxtRankNum->SetText(self->_rankText(m.rankNum, RankFormat::RankText));
            })};
}

void GamePanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    if (vessa::RectTransform* bar = _ui->ImgGameProgress.get()) {
        // Read before the next line empties the bar; afterwards the full width could no longer be
        // measured.
        _imgGameProgressMaxWidth = bar->rect().width;
        bar->SetSizeDelta({0, bar->sizeDelta().y});
    }
    if (_ui->PropItemSpeedUpPos) BrindleUI::UIManger::CreateComponent<PropItemMediator>(*_ui->PropItemSpeedUpPos).Init();
}

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::GamePanelMediator, "Harrowdale.UI.GamePanelMediator")
