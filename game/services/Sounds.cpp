/*
 * Maps each sound key to its own audio source and drives those sources by enum name. Initialize
 * must run first: it fills the clip table, then adds one source per key and a clipless extra one
 * under kNormal. Play, StopSound, PlayOneShot and SetVolume act on a clip's own source, while the
 * two NormalSound methods change what the extra source plays. Before Initialize, or for a key the
 * group lacks, the playback calls do nothing.
 */
#include "game/services/Sounds.h"
#include "engine/core/ComponentRegistration.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Figment.h"
#include "framework/common/Errors.h"
#include "game/services/GameMessage.h"

namespace Harrowdale {

// Keeps the object, and with it the sources added to it, alive across scene loads.
void Sounds::Init() { vessa::Object::DontDestroyOnLoad(&figment()); }

std::vector<BrindleEvent::ProxyPtr> Sounds::eventProxies() {
    return {BrindleEvent::Proxy<GameMessage::ChangeSfxVolume>([this](const GameMessage::ChangeSfxVolume& m) {
        SfxVolume = m.Volume;
        ApplyVolume();
    })};
}

void Sounds::Initialize(BrindleAssetsGroup::AudioClipGrouping& group, float volume) {
    BrindleEvent::EventOperation copy = EventOperation;
    copy.Register(*this);
    // The group's clips by key in its order, held here so that they outlive the group's load.
    _grouping = {};
    for (const auto& [key, asset] : group.AssetsMap()) {
        std::shared_ptr<vessa::AudioClip> clip;
        // AssetsMap gives only an address, so the matching reference in m_Objects is searched for
        // to gain shared ownership. An asset that is not found there, or is not an audio clip,
        // leaves a null clip under its key.
        for (const auto& ref : group.m_Objects)
            if (ref.get() == asset) clip = std::dynamic_pointer_cast<vessa::AudioClip>(ref.shared());
        _grouping[key] = std::move(clip);
    }
    SfxVolume = volume;
    auto add = [&](const std::string& key, const std::shared_ptr<vessa::AudioClip>& clip) {
        // Throws when Initialize runs a second time with the same keys, or when the group itself
        // has a clip keyed "normal".
        if (SourceMap.count(key)) throw Brindle::DuplicateKeyException(key);
        auto& source = figment().AddComponent<vessa::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(false);
        source.SetClip(clip);
        source.SetVolume(SfxVolume);
        // Matches anywhere in the key: "bgm_3" loops at 0.5, while "win" plays once at SfxVolume.
        if (key.find("bgm") != std::string::npos) {
            source.SetLoop(true);
            source.SetVolume(0.5f);
        }
        SourceMap.emplace(key, vessa::Ref<vessa::AudioSource>(&source));
    };
    for (const auto& [key, clip] : _grouping) add(key, clip);
    add(kNormal, nullptr);
}

vessa::AudioSource* Sounds::Source(const std::string& key) const {
    auto it = SourceMap.find(key);
    return it == SourceMap.end() ? nullptr : it->second.get();
}

void Sounds::Play(SoundName soundName, float delay) {
    const std::string name = vessa::reflect::EnumName(soundName);
    vessa::Debug::Log([&] { return "播放音频片段：" + name; });
    vessa::AudioSource* source = Source(name);
    if (!source) return;
    // A zero or negative delay starts the sound at once.
    if (delay > 0.f) source->PlayDelayed(delay);
    else source->Play();
}

void Sounds::StopSound(SoundName soundName) {
    vessa::AudioSource* source = Source(vessa::reflect::EnumName(soundName));
    if (source && source->isPlaying()) source->Stop();
}

void Sounds::PlayNormalSound(SoundName soundName, bool isLoop) {
    const std::string name = vessa::reflect::EnumName(soundName);
    vessa::Debug::Log([&] { return "PlayNormalSound：" + name; });
    const auto* clip = _grouping.Find(name);
    vessa::AudioSource* normal = Source(kNormal);
    if (!clip || !*clip || !normal) return;
    normal->SetClip(*clip);
    vessa::Debug::Log([&] { return "PlayNormalSound======1：" + name + "  " + (*clip)->name(); });
    normal->Play();
    // Set on each call because the source is shared and would otherwise keep the loop flag of the
    // clip played before.
    normal->SetLoop(isLoop);
}

void Sounds::StopNormalSound() {
    vessa::Debug::Log("停止播放normal");
    vessa::AudioSource* normal = Source(kNormal);
    if (normal && normal->isPlaying()) normal->Stop();
}

float Sounds::GetSoundLength(SoundName soundName) const {
    const auto* clip = _grouping.Find(vessa::reflect::EnumName(soundName));
    // An unknown key and a null clip both give 0, so callers cannot tell them from an empty clip.
    return clip && *clip ? (*clip)->length() : 0.f;
}

void Sounds::PlayOneShot(SoundName soundName) {
    vessa::AudioSource* source = Source(vessa::reflect::EnumName(soundName));
    if (source && source->clip()) source->PlayOneShot(source->clip());
}

// Overrides one source only until the next ApplyVolume, which writes SfxVolume to all of them.
void Sounds::SetVolume(SoundName soundName, float volume) {
    if (vessa::AudioSource* source = Source(vessa::reflect::EnumName(soundName))) source->SetVolume(volume);
}

void Sounds::ApplyVolume() {
    for (auto& [key, source] : SourceMap)
        if (vessa::AudioSource* s = source.get()) s->SetVolume(SfxVolume);
}

}  // namespace Harrowdale

VESSA_COMPONENT(Harrowdale::Sounds, "Harrowdale.Sounds")
