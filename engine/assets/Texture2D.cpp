#include "engine/assets/Texture2D.h"

#include <stb/stb_image.h>

namespace vessa {

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw AssetError("image \"" + path + "\" cannot be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    t->pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return t;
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
