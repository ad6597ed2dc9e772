/*
 * Switches a dialog between failed, connecting and connected, each state being one button, one
 * picture and one result text. A tap on connect closes the panel if the network is already back,
 * else it opens the Wi-Fi settings. When the focus returns, a one-second timer re-reads the
 * network and picks failed or connected, and connected starts a second timer that closes the
 * panel. Hiding the panel runs the opener's callback and drops both timers.
 */
#include "game/screens/NetworkErrorPanelMediator.h"

#include "engine/core/ComponentRegistration.h"
#include "game/screens/ButtonClicks.h"
#include "BrindleLocalize/LocalizeKeys.h"
#include "framework/localize/Localize.h"
#include "game/racing/RuntimeKit.h"
#include "sdk/core/OstraSdk.h"
#include "ui/core/UIManger.h"

namespace Harrowdale {

void NetworkErrorPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    // The confirm button is wired here too, so the success state can always be left by a tap.
    WireClicks(*this, &NetworkErrorPanelMediator::OnBtnClick, {_ui->BtnConnect.get(), _ui->BtnSure.get()});
}

void NetworkErrorPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtSure) _ui->TxtSure->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::network_panel_lab_sure));
    if (_ui->TxtConnect) _ui->TxtConnect->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::network_panel_lab_connect));
    if (_ui->TxtConnecting) _ui->TxtConnecting->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::network_panel_lab_connect));
    if (_ui->TxtTitle) _ui->TxtTitle->SetText(Localize::Get(BrindleLocalize::LocalizeKeys::network_panel_lab_title));
}

void NetworkErrorPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The pointer form of any_cast gives null for an empty or differently typed value, so opening
    // the panel without OpenData means no callback, not an exception.
    const auto* data = std::any_cast<OpenData>(&DataOpen);
    _onCloseDone = data ? data->OnCloseDone : nullptr;
    ShowConnectFail();
}

// Shows the button and picture whose pointers match the arguments and hides the rest, so no button
// or picture of an earlier state stays visible.
void NetworkErrorPanelMediator::ShowState(vessa::Button* button, vessa::Image* picture, const char* key) {
    for (const auto& b : {_ui->BtnConnect, _ui->BtnConnecting, _ui->BtnSure})
        if (b) b->figment().SetActive(b.get() == button);
    for (const auto& img : {_ui->ImgConnectFail, _ui->ImgConnecting, _ui->ImgConnectSuccess})
        if (img) img->figment().SetActive(img.get() == picture);
    if (_ui->TxtConnectResult) _ui->TxtConnectResult->SetText(BrindleLocalize::Localize::Get(key));
}

void NetworkErrorPanelMediator::ShowConnectFail() {
    ShowState(_ui->BtnConnect.get(), _ui->ImgConnectFail.get(), BrindleLocalize::LocalizeKeys::network_panel_connect_problem);
}
void NetworkErrorPanelMediator::ShowConnecting() {
    ShowState(_ui->BtnConnecting.get(), _ui->ImgConnecting.get(), BrindleLocalize::LocalizeKeys::network_panel_connecting);
}
void NetworkErrorPanelMediator::ShowConnecSuccess() {
    ShowState(_ui->BtnSure.get(), _ui->ImgConnectSuccess.get(), BrindleLocalize::LocalizeKeys::network_panel_connect_successful);
}

void NetworkErrorPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    if (!button) return;
    // The button of the connecting state has no branch here, so tapping it starts nothing.
    if (button == _ui->BtnConnect.get()) Connect();
    else if (button == _ui->BtnSure.get()) BrindleUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
}

void NetworkErrorPanelMediator::Connect() {
    ShowConnecting();
    if (RuntimeKit::NetworkConnectState()) {
        BrindleUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
        return;
    }
    Ostra::OstraSdk::Instance()->OpenWifiSettings();
}

void NetworkErrorPanelMediator::Cancel(BrindleUtils::WaitHandle& handle) {
    if (handle) handle->ClearAction();
    handle.reset();
}

void NetworkErrorPanelMediator::OnApplicationFocus(bool focus) {
    if (!focus) return;
    // Each return of the focus restarts the wait, so quick switching leaves one pending check, not
    // several.
    Cancel(_delay);
    vessa::Ref<NetworkErrorPanelMediator> self(this);
    _delay = BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(1.f, [self] {
        if (!self) return;
        if (!RuntimeKit::NetworkConnectState()) {
            self->ShowConnectFail();
            return;
        }
        self->ShowConnecSuccess();
        // The success state stays up for one second before closing, unless the confirm button
        // closes it earlier.
        self->_delayClose = BrindleUtils::TimerManager::Instance().WaitUpdateTimeToDo(1.f, [] {
            BrindleUI::UIManger::ClosePanel<NetworkErrorPanelMediator>();
        });
    });
}

void NetworkErrorPanelMediator::AfterHide() {
    // The callback is moved out and the member cleared before the call, so a callback that leads
    // back here can't run twice, and one set by a reopening isn't wiped.
    std::function<void()> done = std::move(_onCloseDone);
    _onCloseDone = nullptr;
    if (done) done();
    Cancel(_delay);
    Cancel(_delayClose);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::NetworkErrorPanelMediator, "Harrowdale.NetworkErrorPanelMediator")
