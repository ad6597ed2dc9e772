/*
 * Creates players on their own engine objects and sends transport calls either to the audio source
 * or, while it holds no clip, into AcQueue. BindClip sets the clip and drains the queue through
 * the same public methods, so a queued action follows the same rules as a direct one. The _isPause
 * flag carries state from Pause to the next Play.
 */
#include "sdk/backends/h5audio/H5AudioInstance.h"

#include "engine/core/ComponentRegistration.h"

namespace Ostra {

H5AudioInstance* H5AudioInstance::CreateInstance(const std::string& url, bool isLong, vessa::Figment* parent) {
    auto slash = url.find_last_of('/');
    // A url "music/theme.mp3" names the object "H5AudioInstance-theme.mp3"; a url without a slash
    // is used whole.
    auto* obj = vessa::Figment::Create("H5AudioInstance-" + (slash == std::string::npos ? url : url.substr(slash + 1)));
    if (parent) obj->transform().SetParent(&parent->transform(), false);
    auto& source = obj->AddComponent<vessa::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetLoop(false);
    source.SetVolume(1);
    auto& player = obj->AddComponent<H5AudioInstance>();
    player.AudioSource = &source;
    player.IsLong = isLong;
    return &player;
}

void H5AudioInstance::Play() {
    if (!IsReady()) {
        AcQueue.push_back({H5AudioActionType::Play, {}});
        return;
    }
    if (!_isPause) AudioSource->SetTime(0);  // a paused player resumes where it paused
    AudioSource->Play();
    _isPause = false;
}

void H5AudioInstance::Stop() {
    if (!IsReady()) {
        AcQueue.push_back({H5AudioActionType::Stop, {}});
        return;
    }
    AudioSource->Stop();
    AudioSource->SetTime(0);
    _isPause = false;
}

void H5AudioInstance::Pause() {
    if (!IsReady()) {
        AcQueue.push_back({H5AudioActionType::Pause, {}});
        return;
    }
    AudioSource->Pause();
    _isPause = true;
}

void H5AudioInstance::Seek(float time) {
    if (!IsReady()) {
        AcQueue.push_back({H5AudioActionType::Seek, time});
        return;
    }
    // The position is not kept for later: a seek on a source that is not playing has no effect,
    // and a Play from the stopped state starts at 0.
    if (AudioSource->isPlaying()) AudioSource->SetTime(time);
}

void H5AudioInstance::BindClip(std::shared_ptr<vessa::AudioClip> clip) {
    if (!AudioSource) return;
    AudioSource->SetClip(std::move(clip));
    // IsReady() must hold on each pass. With a null clip, a popped Play would push itself back and
    // the loop would not end; as written, the queue stays intact for the next BindClip.
    while (!AcQueue.empty() && IsReady()) {
        H5AudioActionData a = AcQueue.front();
        AcQueue.pop_front();
        switch (a.ActionType) {
            case H5AudioActionType::Play: Play(); break;
            case H5AudioActionType::Stop: Stop(); break;
            case H5AudioActionType::Pause: Pause(); break;
            case H5AudioActionType::Seek:
                if (auto* t = std::get_if<float>(&a.Param)) Seek(*t);
                break;
            case H5AudioActionType::SetVolume:
                if (auto* v = std::get_if<float>(&a.Param)) AudioSource->SetVolume(*v);
                break;
            case H5AudioActionType::SetLoop:
                if (auto* l = std::get_if<bool>(&a.Param)) AudioSource->SetLoop(*l);
                break;
        }
    }
}

void H5AudioInstance::DestroyInstance() {
    // Without a clip IsReady() is false, so a call that still arrives is queued.
    if (AudioSource) AudioSource->SetClip(nullptr);
    vessa::Object::Destroy(&figment());
}

}  // namespace Ostra

VESSA_COMPONENT(Ostra::H5AudioInstance, "Ostra.H5AudioInstance")
