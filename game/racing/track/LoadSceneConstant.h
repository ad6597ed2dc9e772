#pragma once
// Names and distances of the track loader; only OBSTACLEfLAG is read.
namespace Harrowdale {

class LoadSceneConstant {
public:
    static constexpr const char* NORMALSCENE = "origin";
    static constexpr const char* LOOPSCENE = "all_new";
    static constexpr const char* RANDOMSCENE = "add_new";
    // The spline trigger group inside whose ranges no obstacle is planned.
    static constexpr const char* OBSTACLEfLAG = "no_obstacle";
    static constexpr const char* JUMPFLAG = "jump_flag";
    static constexpr float RemoveObstacleDiance = 25.0f;
    static constexpr float RemoveMusicNodeDiance = 20.0f;
};

}  // namespace Harrowdale
