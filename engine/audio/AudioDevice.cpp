/*
 * Holds the program's single audio device and hands out voice ids. Audio::device creates the
 * device on first use, and UseDevice swaps it and has the sources start their voices again on the
 * new one. The null device only records what it is told, keyed by voice id.
 */
#include "engine/audio/AudioDevice.h"

#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace vessa {

// Starting an id that is already known replaces its record and clears its pause.
void NullAudioDevice::Start(VoiceId id, const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    voices_[id] = Voice{clip, params, false};
}
void NullAudioDevice::SetPaused(VoiceId id, bool paused) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.paused = paused;
}
void NullAudioDevice::SetVolume(VoiceId id, float volume) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.params.volume = volume;
}
void NullAudioDevice::SetLoop(VoiceId id, bool loop, double) {
    if (auto it = voices_.find(id); it != voices_.end()) it->second.params.loop = loop;
}
// The pointer is good until that voice is stopped or the device is replaced.
const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

namespace {
struct AudioState {
    std::unique_ptr<AudioDevice> device;
    VoiceId nextVoice = 1;
};
AudioState& A() {
    // Never destroyed: sources may still stop their voices while the program exits.
    static AudioState* a = new AudioState;
    return *a;
}
[[maybe_unused]] const bool kResetHook = [] {
    // Sources are gone by the time the reset hooks run; the next run picks its device afresh.
    Engine::AddHook(Hook::Reset, [] { A().device.reset(); });
    return true;
}();
}  // namespace

AudioDevice& Audio::device() {
    auto& a = A();
    if (!a.device) {
        if (!Application::headless()) {
            try {
                a.device = SdlAudioDevice::Open("");
            } catch (const std::exception& e) {
                Debug::LogWarning(std::string("no sound: ") + e.what());
            }
        }
        // The fallback is stored like a real device, so a failed open is not tried again, nor its
        // warning repeated, on every call.
        if (!a.device) a.device = std::make_unique<NullAudioDevice>();
    }
    return *a.device;
}

void Audio::UseDevice(std::unique_ptr<AudioDevice> device) {
    auto& a = A();
    a.device.reset();  // closes the old device, dropping its voices
    a.device = std::move(device);
    AudioSource::ResendAll();
}

// The new device is opened before UseDevice runs, so if opening throws, the current one stays in
// use.
void Audio::UseSdlDevice(const std::string& driver) { UseDevice(SdlAudioDevice::Open(driver)); }

// Ids start at 1, which leaves 0 free for a source without a main voice.
VoiceId Audio::NewVoiceId() { return A().nextVoice++; }

}  // namespace vessa
