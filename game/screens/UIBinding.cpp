/*
 * Registers the panel and item mediators with the binding base class. Binding makes one _Bind call
 * for each: a panel passes its canvas layer and uses its source name as the template, while an
 * item passes the template's name and takes its package from the panel type given. Both kinds
 * build the package name through GetPackageName, so the naming rule sits in one place. A new
 * screen script needs its include here and a line in Binding.
 */
#include "game/screens/UIBinding.h"

#include "game/screens/DeBugPanelMediator.h"
#include "game/screens/GamePanelMediator.h"
#include "game/screens/GarageDriverItemMediator.h"
#include "game/screens/GarageMotorItemMediator.h"
#include "game/screens/GaragePanelMediator.h"
#include "game/screens/GetMoneyPanelMediator.h"
#include "game/screens/LoadingPanelMediator.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/MainPropPanelMediator.h"
#include "game/screens/MoneyCardItemMediator.h"
#include "game/screens/MoneyItemMediator.h"
#include "game/screens/MotorUpGradePanelMediator.h"
#include "game/screens/NetworkErrorPanelMediator.h"
#include "game/screens/NitroCardItemMediator.h"
#include "game/screens/NitroItemMediator.h"
#include "game/screens/PropItemMediator.h"
#include "game/screens/RecommendMotorItemMediator.h"
#include "game/screens/SettingPanelMediator.h"
#include "game/screens/SettlementPanelMediator.h"
#include "game/screens/ShieldCardItemMediator.h"
#include "game/screens/ShieldItemMediator.h"
#include "game/screens/ShopPanelMediator.h"
#include "game/screens/SignInItemMediator.h"
#include "game/screens/SignInPanelMediator.h"
#include "game/screens/SpecialDifferItemMediator.h"
#include "game/screens/TaskItemMediator.h"
#include "game/screens/TaskPanelMediator.h"
#include "game/screens/TestPanelMediator.h"
#include "game/screens/UpGradeItemMediator.h"

namespace BrindleUI {

using Harrowdale::UI::UIPanelType;
namespace Panel = Project_Assets::Scripts::UI::Panel;
namespace Component = Project_Assets::Scripts::UI::Component;

std::string UIBinding::GetSourceName(UIPanelType uiPanelType) { return Harrowdale::UI::PanelName(uiPanelType); }

// A source name of "TaskPanel" gives "TaskPanel_UIPackage".
std::string UIBinding::GetPackageName(UIPanelType uiPanelType) { return GetSourceName(uiPanelType) + "_UIPackage"; }

void UIBinding::Binding() {
    // The CanvasLayer argument selects the panel overload. Panels may share a layer: the main and
    // settlement panels both use Bottom.
    _Bind<Harrowdale::UI::TestPanelMediator>(UIPanelType::TestPanel, CanvasLayer::Middle);
    _Bind<Harrowdale::UI::MainPanelMediator>(UIPanelType::MainPanel, CanvasLayer::Bottom);
    _Bind<Harrowdale::UI::LoadingPanelMediator>(UIPanelType::LoadingPanel, CanvasLayer::TopRise);
    _Bind<Harrowdale::UI::SettlementPanelMediator>(UIPanelType::SettlementPanel, CanvasLayer::Bottom);
    _Bind<Harrowdale::UI::SettingPanelMediator>(UIPanelType::SettingPanel, CanvasLayer::Top);
    _Bind<Harrowdale::UI::GamePanelMediator>(UIPanelType::GamePanel, CanvasLayer::Upper);
    _Bind<Harrowdale::NetworkErrorPanelMediator>(UIPanelType::NetworkErrorPanel, CanvasLayer::Notice);
    _Bind<Harrowdale::GaragePanelMediator>(UIPanelType::GaragePanel, CanvasLayer::BottomRise);
    _Bind<Harrowdale::MotorUpGradePanelMediator>(UIPanelType::MotorUpGradePanel, CanvasLayer::Middle);
    // TaskPanelMediator is declared outside any namespace, hence the leading :: with nothing
    // before it.
    _Bind<::TaskPanelMediator>(UIPanelType::TaskPanel, CanvasLayer::Middle);
    _Bind<Panel::SignInPanelMediator>(UIPanelType::SignInPanel, CanvasLayer::Middle);
    _Bind<Panel::DeBugPanelMediator>(UIPanelType::DebugPanel, CanvasLayer::Middle);
    _Bind<Panel::ShopPanelMediator>(UIPanelType::ShopPanel, CanvasLayer::Middle);
    _Bind<Harrowdale::GetMoneyPanelMediator>(UIPanelType::GetMoneyPanel, CanvasLayer::Top);
    _Bind<Panel::MainPropPanelMediator>(UIPanelType::MainPropPanel, CanvasLayer::Top);
    // A string argument selects the item overload, which passes no layer. The enum here tells
    // which package holds the template, not which panel script is bound, so PropItem is looked up
    // in the main panel's package and not in that of MainPropPanel.
    _Bind<Harrowdale::UI::PropItemMediator>(UIPanelType::MainPanel, "PropItem");
    _Bind<Harrowdale::GarageMotorItemMediator>(UIPanelType::GaragePanel, "GarageCardItem");
    // This mediator shares the GarageCardItem template with the one above, so a change to the
    // template affects both.
    _Bind<Harrowdale::GarageDriverItemMediator>(UIPanelType::GaragePanel, "GarageCardItem");
    _Bind<Harrowdale::UpGradeItemMediator>(UIPanelType::MotorUpGradePanel, "UpGradeItem");
    _Bind<Harrowdale::TaskItemMediator>(UIPanelType::TaskPanel, "TaskItem");
    _Bind<Component::SignInItemMediator>(UIPanelType::SignInPanel, "SignInItem");
    _Bind<Harrowdale::RecommendMotorItemMediator>(UIPanelType::SettlementPanel, "RecommendMotorItem");
    // The shop's seven items all come from the ShopPanel package; each string has to match the
    // template's name there.
    _Bind<Component::MoneyItemMediator>(UIPanelType::ShopPanel, "Money");
    _Bind<Component::MoneyCardItemMediator>(UIPanelType::ShopPanel, "MoneyCard");
    _Bind<Component::NitroItemMediator>(UIPanelType::ShopPanel, "Nitro");
    _Bind<Component::NitroCardItemMediator>(UIPanelType::ShopPanel, "NitroCard");
    _Bind<Component::ShieldItemMediator>(UIPanelType::ShopPanel, "Shield");
    _Bind<Component::ShieldCardItemMediator>(UIPanelType::ShopPanel, "ShieldCard");
    _Bind<Component::SpecialDifferItemMediator>(UIPanelType::ShopPanel, "SpecialDiffer");
}

}  // namespace BrindleUI

VESSA_TYPE(BrindleUI::UIBinding, "BrindleUI.UIBinding")
