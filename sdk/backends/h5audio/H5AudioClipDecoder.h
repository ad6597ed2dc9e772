#pragma once
// Decodes a cached mini-game audio file into a clip by the audio type of its URL: MPEG audio
// through libmpg123, WAV through the engine's decoder. AAC needs the platform's audio-queue
// decoder, which desktop and headless builds do not have: it is refused.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Ostra {

enum class H5AudioType { Unknown, MPEG, WAV, AAC };

class H5AudioClipDecoder {
public:
    // From the lower-cased extension of the whole URL text (".mp3", ".wav", ".aac").
    static H5AudioType TypeOf(const std::string& url);
    // Throws std::runtime_error with the decoder's message.
    static std::shared_ptr<vessa::AudioClip> Load(const std::string& path, H5AudioType type, const std::string& name);
};

}  // namespace Ostra
