/*
 * Ties the controls of the settings panel to the saved preferences, the localization and the
 * platform SDK. Volume and vibration are stored as soon as they change, and a volume change is
 * also published as a message. Choosing a language is the heaviest path: once its texts are known
 * to exist, every panel is closed, the language is switched, and the main panel and this one are
 * opened again. The dropdown's arrow is kept in step from Update.
 */
#include "game/screens/SettingPanelMediator.h"

#include <cmath>
#include <sstream>

#include "engine/core/ComponentRegistration.h"
#include "engine/core/Debug.h"
#include "framework/event/EventKit.h"
#include "framework/localize/Localize.h"
#include "game/screens/ButtonClicks.h"
#include "game/screens/MainPanelMediator.h"
#include "game/screens/UIManagerExtensions.h"
#include "game/services/ArchiveKit.h"
#include "game/services/GameMessage.h"
#include "game/services/Sounds.h"
#include "game/services/TrackEventManager.h"
#include "sdk/core/OstraSdk.h"
#include "ui/core/UIManger.h"

namespace Harrowdale::UI {

namespace {
// Whether the localization resource has texts for `language`.
bool HasLanguage(const std::string& language) {
    using BrindleLocalize::LocalizeInPlaying;
    // A missing localization object or a missing implementation counts as having no texts, so the
    // language change is turned down, not attempted.
    if (!LocalizeInPlaying::HasInstance() || !LocalizeInPlaying::Instance().Impl) return false;
    return LocalizeInPlaying::Instance().Impl->AllInOne.DataDictionary.Contains(language);
}
}  // namespace

void SettingPanelMediator::OnInitialize() {
    ViewObject()->CreateView(_ui);
    WireClicks(*this, &SettingPanelMediator::OnBtnClick,
               {_ui->BtnClose.get(), _ui->BtnVibrationSwitch.get(), _ui->BtnPrivacyPolicy.get()});
    vessa::Ref<SettingPanelMediator> self(this);
    if (_ui->SliderSfxVolume)
        _ui->SliderSfxVolume->onValueChanged.AddListener([self](float v) {
            if (self) self->OnSfxVolumeChanged(v);
        });
    if (_ui->DropdownLanguage)
        _ui->DropdownLanguage->onValueChanged.AddListener([self](int i) {
            if (self) self->OnLanguageChanged(i);
        });
    if (_ui->BtnPrivacyPolicy) _ui->BtnPrivacyPolicy->figment().SetActive(Ostra::OstraSdk::Instance()->IsSupportPrivacyBtn());
    RefreshVibrationSwitch();
    int current = OptionOf(BrindleLocalize::Localize::LanguageName());
    // The listener is already attached at this point. If setting the value raises it,
    // OnLanguageChanged returns early, because the option equals the current language.
    if (current >= 0 && _ui->DropdownLanguage) _ui->DropdownLanguage->SetValue(current);
    RefreshArrow();
}

void SettingPanelMediator::LoadStaticLocalizeInfo() {
    using BrindleLocalize::Localize;
    if (_ui->TxtTitle) _ui->TxtTitle->SetText(Localize::Get("setting_panel_lab_title"));
    if (_ui->TxtClose) _ui->TxtClose->SetText(Localize::Get("setting_panel_lab_close"));
    if (_ui->TxtOn) _ui->TxtOn->SetText(Localize::Get("setting_panel_lab_on"));
    if (_ui->TxtPrivacyPolicy) _ui->TxtPrivacyPolicy->SetText(Localize::Get("setting_panel_lab_policy"));
    if (_ui->TxtContinue) _ui->TxtContinue->SetText(Localize::Get("setting_panel_lab_continue"));
}

void SettingPanelMediator::BeforeShow() {
    UIPanel::BeforeShow();
    // The slider shows the volume the sound player uses, without storing it again.
    if (_ui->SliderSfxVolume) _ui->SliderSfxVolume->SetValueWithoutNotify(ArchiveKit::SfxVolume());
    TrackEventManager::UeShow(ShuShuUeScene::panel_setting);
}

void SettingPanelMediator::AfterHide() { TrackEventManager::UeClose(ShuShuUeScene::panel_setting); }

void SettingPanelMediator::OnBtnClick(vessa::Button* button) {
    Sounds::Instance().Play(SoundName::Button);
    UIPanel::OnBtnClick(button);
    if (!button) return;
    if (button == _ui->BtnClose.get()) {
        vessa::Debug::Log("关闭");
        Close();
    } else if (button == _ui->BtnVibrationSwitch.get()) {
        vessa::Debug::Log("震动开关");
        ArchiveKit::UpdateVibrationSwitch(!ArchiveKit::vibrationSwitch(), true);
        // The switch is read after the update, so the phone buzzes only when vibration has just
        // been turned on.
        if (ArchiveKit::vibrationSwitch()) Ostra::OstraSdk::Instance()->PhoneVibrate("500");
        RefreshVibrationSwitch();
    } else if (button == _ui->BtnPrivacyPolicy.get()) {
        vessa::Debug::Log("隐私协议");
        Ostra::OstraSdk::Instance()->ShowPrivacy();
    }
}

// The two halves are always opposite: the chosen one shows its picture and has black text, the
// other has no picture and white text.
void SettingPanelMediator::RefreshVibrationSwitch() {
    bool on = ArchiveKit::vibrationSwitch();
    if (_ui->ImgSelectOn) _ui->ImgSelectOn->figment().SetActive(on);
    if (_ui->ImgSelectClose) _ui->ImgSelectClose->figment().SetActive(!on);
    if (_ui->TxtOn) _ui->TxtOn->SetColor(on ? vessa::Color::black() : vessa::Color::white());
    if (_ui->TxtClose) _ui->TxtClose->SetColor(on ? vessa::Color::white() : vessa::Color::black());
}

void SettingPanelMediator::OnSfxVolumeChanged(float volume) {
    std::ostringstream line;
    line << "音量: " << volume;
    vessa::Debug::Log(line.str());
    // Stored before the message goes out, so a listener that reads the saved volume gets the new
    // value.
    ArchiveKit::SetSfxVolume(volume, true);
    BrindleEvent::EventKit::Publish(GameMessage::ChangeSfxVolume{volume});
}

// Options are matched by their exact shown text, so the dropdown entries must be spelled like the
// language names. Gives -1 when there is no dropdown or no match, which callers take as "leave the
// selection alone".
int SettingPanelMediator::OptionOf(const std::string& language) const {
    if (!_ui->DropdownLanguage) return -1;
    const auto& options = _ui->DropdownLanguage->options();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].text == language) return static_cast<int>(i);
    return -1;
}

void SettingPanelMediator::OnLanguageChanged(int index) {
    vessa::Dropdown* dropdown = _ui->DropdownLanguage.get();
    if (!dropdown) return;
    const auto& options = dropdown->options();
    // The index is checked against the list before use, and the text is held as a copy because the
    // dropdown's panel is closed before the name is used for the switch.
    std::string language = index >= 0 && index < static_cast<int>(options.size()) ? options[static_cast<size_t>(index)].text : "";
    vessa::Debug::Log(language);
    dropdown->RefreshShownValue();
    RefreshArrow();
    // Choosing the current language ends here, so the panels aren't closed and reopened for
    // nothing.
    if (language == BrindleLocalize::Localize::LanguageName()) return;
    if (!HasLanguage(language)) {
        // A language without texts would fail after every panel is closed: keep everything as it is.
        vessa::Debug::LogError("没有该语言的文本：" + language);
        int current = OptionOf(BrindleLocalize::Localize::LanguageName());
        // The selection goes back without a notification, so this handler isn't run again by its
        // own correction.
        if (current >= 0) dropdown->SetValueWithoutNotify(current);
        return;
    }
    // The panels close before the switch and open after it, so they come up with the new language
    // already set. From here on only the local copy of the name is used, no member of this panel.
    BrindleUI::UIManger::CloseAll();
    BrindleLocalize::Localize::ChangeLanguage(language);
    ::UIManagerExtensions::OpenPanel<MainPanelMediator>(UIPanelType::MainPanel);
    ::UIManagerExtensions::OpenPanel<SettingPanelMediator>(UIPanelType::SettingPanel);
}

void SettingPanelMediator::RefreshArrow() {
    if (!_ui || !_ui->ImgArrow || !_ui->DropdownLanguage) return;
    vessa::Vector3 scale = _ui->ImgArrow->localScale();
    // Starting from the absolute height makes repeated calls harmless: an arrow at -1 with the
    // list open stays at -1 and doesn't flip back.
    float y = std::fabs(scale.y);
    scale.y = _ui->DropdownLanguage->IsExpanded() ? -y : y;
    // This runs on every update, so the scale is written only when its sign has to change.
    if (scale.y != _ui->ImgArrow->localScale().y) _ui->ImgArrow->SetLocalScale(scale);
}

// Polled, because neither of the listeners attached here reports the list being opened or folded.
void SettingPanelMediator::Update() { RefreshArrow(); }

}  // namespace Harrowdale::UI

VESSA_COMPONENT(Harrowdale::UI::SettingPanelMediator, "Harrowdale.UI.SettingPanelMediator")
