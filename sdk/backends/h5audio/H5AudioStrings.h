#pragma once
// Names shared with the page scripts of web mini-game builds: JSON keys and commands. Each value
// is its own name.
namespace Ostra {

struct H5AudioStrings {
    // JSON keys ("error" is declared for the page and used by no message).
    static constexpr const char* urls = "urls";
    static constexpr const char* call_back_id = "call_back_id";
    static constexpr const char* success = "success";
    static constexpr const char* error = "error";
    static constexpr const char* options = "options";
    static constexpr const char* url = "url";
    static constexpr const char* position = "position";
    static constexpr const char* loop = "loop";
    static constexpr const char* volume = "volume";
    static constexpr const char* ignores = "ignores";
    static constexpr const char* size = "size";
    // Commands.
    static constexpr const char* INIT = "INIT";
    static constexpr const char* PRE_DOWNLOAD_AUDIO_FILES = "PRE_DOWNLOAD_AUDIO_FILES";
    static constexpr const char* PREPARE_AUDIO_INSTANCE = "PREPARE_AUDIO_INSTANCE";
    static constexpr const char* SET_VOLUME = "SET_VOLUME";
    static constexpr const char* SET_LOOP = "SET_LOOP";
    static constexpr const char* PLAY = "PLAY";
    static constexpr const char* STOP = "STOP";
    static constexpr const char* PAUSE = "PAUSE";
    static constexpr const char* SEEK = "SEEK";
    static constexpr const char* DESTROY = "DESTROY";
    static constexpr const char* PLAY_BGM = "PLAY_BGM";
    static constexpr const char* STOP_BGM = "STOP_BGM";
    static constexpr const char* GET_CACHE_SIZE = "GET_CACHE_SIZE";
    static constexpr const char* CLEAR_CACHE_AUDIO = "CLEAR_CACHE_AUDIO";
};

}  // namespace Ostra
