#pragma once
// A picture loaded from a PNG (or JPEG/BMP) file: RGBA8 pixels, top row first.
#include <cstdint>
#include <memory>
#include <string>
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

// An image file read but not decoded: the picture's size from its header, and the file's bytes
// to decode when the pixels are wanted.
struct ImageFile {
    std::string path;
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<uint8_t>> bytes;

    // Reads the file and its header; throws AssetError naming the file, as FromFile does, when
    // the file is missing or its header is not one of a picture.
    static ImageFile Read(const std::string& path);
    // The RGBA8 pixels, top row first, as FromFile gives them for the same file; throws
    // AssetError naming the file when its body cannot be decoded.
    std::vector<uint8_t> Decode() const;
};

}  // namespace vessa
