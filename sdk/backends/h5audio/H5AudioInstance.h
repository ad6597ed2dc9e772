#pragma once
// One URL's player: an audio source that queues the actions it receives until its clip is
// bound, then replays them in order and acts at once from then on.
#include <deque>
#include <memory>
#include <string>
#include <variant>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Ostra {

enum class H5AudioActionType { Play = 1, Stop = 2, Pause = 3, Seek = 4, SetVolume = 5, SetLoop = 6 };

struct H5AudioActionData {
    H5AudioActionType ActionType = H5AudioActionType::Play;
    std::variant<std::monostate, float, bool> Param;  // seek position, volume, loop flag
};

class H5AudioInstance : public vessa::Behaviour {
public:
    // A child of `parent` named "H5AudioInstance-" + the URL's last path segment, with its own
    // audio source (not playing, not looping, volume 1, time 0).
    static H5AudioInstance* CreateInstance(const std::string& url, bool isLong, vessa::Figment* parent);

    vessa::Ref<vessa::AudioSource> AudioSource;
    bool IsLong = false;
    std::deque<H5AudioActionData> AcQueue;

    // The audio source exists and holds a clip.
    bool IsReady() const { return AudioSource && AudioSource->clip() != nullptr; }
    bool isPause() const { return _isPause; }

    void Play();
    void Stop();
    void Pause();
    void Seek(float time);
    void BindClip(std::shared_ptr<vessa::AudioClip> clip);
    void DestroyInstance();

private:
    bool _isPause = false;
};

}  // namespace Ostra
