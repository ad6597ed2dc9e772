#pragma once
// The program's way in: the first scene, whose driver runs start-up behind the splash and then
// opens the home screen (the main panel).
#include <string>

namespace Harrowdale::App {

class StartupFlow {
public:
    static constexpr const char* kStartScene = "Assets/Project_Assets/Scenes/Splash.vessa";

    // Starts loading the first scene; the scene is there after the next frame.
    static void Begin();
    // After the first frame: whether the first scene loaded ("" when it did, else why not).
    static std::string SceneError();
    // The splash has shown its first frame (its bar exists).
    static bool SplashShown();
    // The splash has given way to the home screen.
    static bool HomeScreenShown();
};

}  // namespace Harrowdale::App
