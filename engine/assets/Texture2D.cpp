/*
 * Decodes image files to RGBA8 pixels through stb_image, either at once or in two steps.
 * Texture2D::FromFile decodes in one go and also serves the "texture" asset kind. ImageFile::Read
 * keeps the file's bytes and takes only the size from the header, and Decode later turns those
 * bytes into pixels. Failures are thrown as AssetError naming the path.
 */
#include "engine/assets/Texture2D.h"

#include <fstream>
#include <iterator>
#include <limits>

#include <stb/stb_image.h>

namespace vessa {

namespace {
std::string Reason() { return stbi_failure_reason() ? stbi_failure_reason() : "unknown"; }
}  // namespace

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw AssetError("image \"" + path + "\" cannot be read: " + Reason());
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    // The cast comes first so the whole product is computed in size_t: 30000 x 20000 x 4 is 2.4
    // billion, more than an int holds.
    t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
}

ImageFile ImageFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("image \"" + path + "\" cannot be read: can't fopen");
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // stb_image takes the length as an int, so a larger file has to be refused before the casts
    // here and in Decode.
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw AssetError("image \"" + path + "\" cannot be read: too large");
    ImageFile f;
    f.path = path;
    int channels = 0;
    if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &f.width, &f.height, &channels))
        throw AssetError("image \"" + path + "\" cannot be read: " + Reason());
    f.bytes = std::move(bytes);
    return f;
}

std::vector<uint8_t> ImageFile::Decode() const {
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        bytes ? stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels, 4) : nullptr;
    if (!data) throw AssetError("image \"" + path + "\" cannot be read: " + (bytes ? Reason() : "no bytes"));
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    // Callers may have sized buffers from the header's width and height, so pixels of another size
    // are refused. The stb buffer is already freed by then.
    if (w != width || h != height) throw AssetError("image \"" + path + "\" cannot be read: its size is not its header's");
    return pixels;
}

namespace {
[[maybe_unused]] const bool g_registered = [] {
    Assets::RegisterKind("texture", [](const std::string& file, const std::string&) -> std::shared_ptr<Asset> {
        return Texture2D::FromFile(file);
    });
    return true;
}();
}  // namespace

}  // namespace vessa
