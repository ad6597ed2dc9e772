/*
 * Drives an otherwise empty panel whose close button writes a log line and closes it.
 */
#include "game/screens/TestPanelMediator.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "game/screens/ButtonClicks.h"

namespace Harrowdale::UI {

void TestPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &TestPanelMediator::OnBtnClick, {_ui->BtnClose.get()});
}

void TestPanelMediator::OnBtnClick(vessa::Button* button) {
    UIPanel::OnBtnClick(button);
    // Clicks from other buttons, or a null one, stop here after the base class has seen them.
    if (!button || button != _ui->BtnClose.get()) return;
    vessa::Debug::Log("关闭");
    Close({});
}

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::TestPanelMediator, "Harrowdale.UI.TestPanelMediator")
