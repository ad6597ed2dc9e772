#pragma once
// The screens headless: the shipped content, an open archive, the event kit, a blackboard and
// the UI manager; and a driver that presses widgets as a finger would.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/testing/UIDriver.h"
#include "engine/core/Figment.h"
#include "engine/storage/Storage.h"
#include "engine/testing/World.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "framework/table/TableHelper.h"
#include "game/services/App.h"
#include "game/services/Blackboard.h"
#include "game/services/GameConfig.h"
#include "game/screens/UIManagerExtensions.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/ScriptedSdk.h"
#include "ui/core/UIManger.h"

namespace screentest {

// A world with the shipped catalog, tables and texts, an open archive, the event kit, a blackboard
// and the UI manager with its layer canvases.
class ScreenWorld {
public:
    // Tables may be replaced (a JSON of the tables resource) before the screens read them.
    explicit ScreenWorld(const std::string& tablesJson = "") : sdk(gametest::UseScriptedSdk()) {
        vessa::Assets::UseCatalog(std::string(HARROWDALE_ASSET_DIR) + "/catalog.json");
        BrindleTableTool::TableHelper::CreateAllTable(tablesJson.empty() ? ShippedTables() : tablesJson, false);
        gametest::OpenArchive();
        BrindleEvent::EventKit::Build();
        BrindleLocalize::Localize::Build();
        Harrowdale::App::ResetForTests();
        board = &vessa::Figment::Create("Blackboard")->AddComponent<Harrowdale::Blackboard>();
        board->Initialize();
        Harrowdale::GameConfig::GamePlayTime = -1;
        Harrowdale::GameConfig::GamePropTime = 0;
        Harrowdale::GameConfig::ShowDebugButton = false;
        BrindleUI::UIManger::Initialize();
        ::UIManagerExtensions::openWatcher = [this](Harrowdale::UI::UIPanelType type, const std::any& data) {
            opened.push_back({type, data});
        };
    }
    ~ScreenWorld() {
        ::UIManagerExtensions::openWatcher = nullptr;
        vessa::Assets::UseCatalog("");
    }

    static std::string ShippedTables() {
        return vessa::File::ReadAllText(vessa::Application::generatedPath() + "/TableTool/allInOne.json");
    }

    // Opens panel script T as game code does and steps until it shows.
    template <class T> T* Open(Harrowdale::UI::UIPanelType type, std::any data = {}) {
        ::UIManagerExtensions::OpenPanel<T>(type, std::move(data));
        return StepUntilShown<T>();
    }
    // The openings seen of `type`, in order.
    std::vector<std::any> OpenedOf(Harrowdale::UI::UIPanelType type) const {
        std::vector<std::any> out;
        for (const auto& [t, d] : opened)
            if (t == type) out.push_back(d);
        return out;
    }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // Steps until the panel script T exists and is shown (its package loads a frame or more later).
    template <class T> T* StepUntilShown(int maxFrames = 30) {
        world.StepUntil([] {
            auto* p = BrindleUI::UIManger::GetPanel<T>();
            return p && p->IsVisible;
        }, maxFrames);
        return BrindleUI::UIManger::GetPanel<T>();
    }

    vessa::testing::World world;
    gametest::SdkScript& sdk;
    Harrowdale::Blackboard* board = nullptr;
    std::vector<std::pair<Harrowdale::UI::UIPanelType, std::any>> opened;
};

// Presses widgets at the centre of their screen rectangle through the event system's raycast.
class ScreenDriver {
public:
    // Taps the widget's object; fails the test and taps nothing when the ray there reaches another
    // object than the widget or one of its children.
    bool Press(const vessa::Component& widget) { return Press(widget.figment()); }
    bool Press(const vessa::Figment& target) {
        vessa::Vector2 at = ui.CenterOf(target);
        vessa::Figment* hit = ui.HitAt(at);
        if (!Reaches(hit, target)) {
            ADD_FAILURE() << "the ray at (" << at.x << ", " << at.y << ") meant for " << Path(&target) << " hits "
                          << (hit && Path(hit) == Path(&target) ? "another object named " : "") << Path(hit);
            return false;
        }
        ui.TapAt(at);
        return true;
    }
    // Presses and holds (the start area), without the release.
    bool Hold(const vessa::Figment& target) {
        vessa::Vector2 at = ui.CenterOf(target);
        if (!Reaches(ui.HitAt(at), target)) {
            ADD_FAILURE() << Path(&target) << " is covered by " << Path(ui.HitAt(at));
            return false;
        }
        ui.PressDownAt(at);
        return true;
    }
    void Release() { ui.Release(); }
    // True when the ray at the widget's centre reaches it.
    bool Reachable(const vessa::Figment& target) const { return Reaches(ui.HitAt(ui.CenterOf(target)), target); }

    vessa::testing::UIDriver ui;

    static std::string Path(const vessa::Figment* f) {
        if (!f) return "nothing";
        return "'" + f->transform().PathFrom(nullptr) + "'";
    }

private:
    static bool Reaches(const vessa::Figment* hit, const vessa::Figment& target) {
        for (const vessa::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
            if (&t->figment() == &target) return true;
        return false;
    }
};

}  // namespace screentest
