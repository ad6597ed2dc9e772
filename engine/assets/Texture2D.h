#pragma once
// A picture loaded from a PNG (or JPEG/BMP) file: RGBA8 pixels, top row first.
#include <cstdint>
#include <vector>

#include "engine/assets/Assets.h"

namespace vessa {

class Texture2D : public Asset {
public:
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
    // Decodes an image file; throws AssetError naming the file when it cannot.
    static std::shared_ptr<Texture2D> FromFile(const std::string& path);
};

}  // namespace vessa
