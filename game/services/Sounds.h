#pragma once
// Plays every sound of the game: one audio source per clip of the sound group, plus the shared
// source "normal" on which the player's engine clips are swapped in.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "framework/assetsgroup/AssetsGroup.h"
#include "framework/event/EventOperation.h"
#include "framework/utils/MonoSingleton.h"
#include "game/services/SoundName.h"

namespace vessa {
class AudioClip;
class AudioSource;
}  // namespace vessa

namespace Harrowdale {

// The sound group's clips by key, in the group's order.
using AudioClipGroup = vessa::json::OrderedMap<std::string, std::shared_ptr<vessa::AudioClip>>;

class Sounds : public BrindleUtils::MonoSingleton<Sounds>, public BrindleEvent::IEventOperation {
public:
    static constexpr const char* kNormal = "normal";

    AudioClipGroup _grouping;
    std::map<std::string, vessa::Ref<vessa::AudioSource>> SourceMap;
    float SfxVolume = 1.f;
    BrindleEvent::EventOperation EventOperation;

    void Init() override;
    BrindleEvent::EventOperation eventOperation() const override { return EventOperation; }
    void SetEventOperation(BrindleEvent::EventOperation op) override { EventOperation = op; }
    std::vector<BrindleEvent::ProxyPtr> eventProxies() override;

    // Once, at start-up, with the authored sound group: one source per clip (background tracks
    // loop at 0.5), then "normal". The clips stay loaded while the sound player lives.
    void Initialize(BrindleAssetsGroup::AudioClipGrouping& group, float volume);
    void Play(SoundName soundName, float delay = 0.f);
    void StopSound(SoundName soundName);
    void PlayNormalSound(SoundName soundName, bool isLoop);
    void StopNormalSound();
    float GetSoundLength(SoundName soundName) const;
    void PlayOneShot(SoundName soundName);
    void SetVolume(SoundName soundName, float volume);
    void ApplyVolume();

    vessa::AudioSource* Source(const std::string& key) const;
};

}  // namespace Harrowdale
