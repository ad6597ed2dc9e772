#pragma once
// The screen (or window) size in pixels. Headless runs use a phone-sized portrait screen unless
// told otherwise; the window backend sets the real size.
namespace vessa {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static int width();
    static int height();
    static void SetSize(int width, int height);  // sizes below 1 are taken as 1
    static void SetResolution(int width, int height) { SetSize(width, height); }
    static float dpi();
    static void SetDpi(float dpi);
    static void Reset();
};

}  // namespace vessa
