/*
 * Connects the debug panel's inputs and buttons to the archive and the running game. Edited texts
 * pass through ParseNumber; a valid level is stored in the archive at once, while the other
 * numbers wait in fields, as the money amount does until its button is pressed. OnInitialize
 * creates the view before attaching the listeners, and controls absent from the view are skipped.
 */
#include "game/screens/DeBugPanelMediator.h"

#include <charconv>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "game/racing/RuntimeKit.h"
#include "game/racing/data/AllScenesResources.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameConfig.h"
#include "game/services/GameMessage.h"

namespace Project_Assets::Scripts::UI::Panel {

using namespace Harrowdale;

std::optional<int32_t> DeBugPanelMediator::ParseNumber(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number that fits 32 bits: "12" and "-5" pass, while "12a", "
    // 12", "+5" and "3000000000" give no value.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool DeBugPanelMediator::HasLevel(int32_t levelId) {
    // Without a level list no level counts as existing, so OnLevelEdited stores nothing.
    const AllScenesResources* list = RuntimeKit::LevelList();
    if (!list) return false;
    // Levels are matched by key, not by position in the list: level 7 looks for
    // "ScenesResource_7".
    const std::string key = "ScenesResource_" + std::to_string(levelId);
    for (const auto& entry : list->scenesResources)
        if (entry.key == key) return true;
    return false;
}

void DeBugPanelMediator::OnLevelEdited(const std::string& text) {
    // Leaving the field empty is not an error, so it passes without the warning that malformed
    // text gets.
    if (text.empty()) return;
    std::optional<int32_t> level = ParseNumber(text);
    if (!level) {
        vessa::Debug::LogWarning("关卡编号无效：" + text);
        return;
    }
    // A level without scene resources would fail the next load: it is not stored.
    if (!HasLevel(*level)) {
        vessa::Debug::LogWarning("没有这个关卡：" + text);
        return;
    }
    // Reached only after both checks, so a rejected entry leaves the previous level in the field
    // and in the archive.
    _debugLevel = *level;
    ArchiveKit::SetCurrentLevelId(_debugLevel);
}

void DeBugPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    vessa::Ref<DeBugPanelMediator> self(this);
    // Builds a listener from a setter: the outer lambda takes `apply`, and the inner one parses
    // the text and calls it. Empty or malformed text is ignored without a log, and the earlier
    // number stays.
    auto onEdit = [self](auto apply) {
        return [self, apply](const std::string& text) {
            if (!self || text.empty()) return;
            if (auto n = ParseNumber(text)) apply(*self, *n);
        };
    };
    if (_ui->InputField1Ink_InputField)
        _ui->InputField1Ink_InputField->onEndEdit.AddListener([self](const std::string& text) {
            if (self) self->OnLevelEdited(text);
        });
    if (_ui->InputField2Ink_InputField)
        _ui->InputField2Ink_InputField->onEndEdit.AddListener(onEdit([](DeBugPanelMediator& p, int32_t n) { p._debugMoney = n; }));
    if (_ui->InputField3Ink_InputField)
        _ui->InputField3Ink_InputField->onEndEdit.AddListener(onEdit([](DeBugPanelMediator& p, int32_t n) { p._debugSignDay = n; }));
    if (_ui->BtnPlayButton)
        _ui->BtnPlayButton->onClick.AddListener([] {
            // The end of the game is published ahead of the start. In the other order, GameOver
            // would go out after GameStart had already been called.
            BrindleEvent::EventKit::Publish(GameMessage::GameOver{});
            RuntimeKit::GameStart();
        });
    if (_ui->BtnAddMoneyButton)
        _ui->BtnAddMoneyButton->onClick.AddListener([self] {
            // Uses the last amount that parsed; the text now in the field may differ if it was
            // rejected.
            if (self) ArchiveKit::AddMoney(self->_debugMoney, true);
        });
    if (_ui->BtnAddSignDayButton) _ui->BtnAddSignDayButton->onClick.AddListener([] { ArchiveKit::SetSignDay(); });
    if (_ui->BtnCloseButton)
        _ui->BtnCloseButton->onClick.AddListener([self] {
            if (self) self->Close({});
        });
}

void DeBugPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // Showing the panel is enough to switch debug mode on; no button has to be pressed.
    GameConfig::IsDebug = true;
}

}  // namespace Project_Assets::Scripts::UI::Panel

VESSA_COMPONENT(Project_Assets::Scripts::UI::Panel::DeBugPanelMediator, "Project_Assets.Scripts.UI.Panel.DeBugPanelMediator")
